#include "diagnosis/file_stamp.h"

#include <cstdio>

namespace dg {

char* dg_format_file_date(uint16_t date, char* buf) {
    // Two year digits also after 1999 (2005 gives 05, not 105).
    std::snprintf(buf, STAMP_BUF, "%02d.%02d.%02d", date & 0x1F, (date >> 5) & 0x0F,
                  ((date >> 9) + 80) % 100);
    return buf;
}

char* dg_format_file_time(uint16_t time, char* buf) {
    std::snprintf(buf, STAMP_BUF, "%02d:%02d ", time >> 11, (time >> 5) & 0x3F);
    return buf;
}

}  // namespace dg
