/*
 * Opens a print job and sends formatted text to the printer. A caller starts with prt_start_job
 * and prints only if it returns 1.
 */
#include "toolkit/print_job.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "toolkit/errors.h"
#include "toolkit/input.h"
#include "toolkit/services.h"

namespace tk {

int prt_start_job() {
    if (!prt_is_ready() && prt_not_ready_prompt() != 0) return 0;
    if (svc.general_seq[0] != 0 && err.crit_error_result != -1)
        pc::printer_write("\t" + std::string(svc.general_seq));
    input.key_word = KEY_SPACE;
    return 1;
}

void prt_print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char small[256];
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    // n leaves out the closing zero: 255 characters still fit into small, while 256 take a buffer
    // of 257.
    if (n > 0 && static_cast<std::size_t>(n) < sizeof small) {
        pc::printer_write(small, static_cast<std::size_t>(n));
    } else if (n > 0) {
        std::vector<char> big(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, again);
        pc::printer_write(big.data(), static_cast<std::size_t>(n));
    }
    va_end(again);
    va_end(args);
}

}  // namespace tk
