// The session-history reader: any bytes give a head and records whose texts hold their NUL,
// and the reading always moves on until the bytes end or a field cannot be converted.
#include <string>

#include "fuzz_env.h"
#include "trainer/history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tr::history_file file{std::string(reinterpret_cast<const char*>(data), size), 0};
    tr::history_head head;
    const int fields = tr::tr_scan_history_head(file, head);
    fz::check(fields >= -1 && fields <= 9, "head field count");
    fz::check(fz::terminated(head.file_name) && fz::terminated(head.surname) &&
                  fz::terminated(head.first_name) && fz::terminated(head.pupil_no) &&
                  fz::terminated(head.list_prefix) && fz::terminated(head.run_no),
              "head texts terminated");
    for (;;) {
        const std::size_t before = file.pos;
        tr::history_record record;
        const int n = tr::tr_scan_history_record(file, record);
        fz::check(n >= -1 && n <= 13 && fz::terminated(record.date), "record fields");
        fz::check(file.pos <= file.bytes.size(), "position inside the bytes");
        if (n <= 0) break;
        fz::check(file.pos > before, "every converted record moves on");
    }
    return 0;
}
