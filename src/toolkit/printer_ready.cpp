#include "platform/pc.h"
#include "toolkit/errors.h"

namespace tk {

int prt_status_ready(uint8_t status) {
    constexpr uint8_t NOT_READY = 0x29;  // time-out, I/O error, out of paper
    constexpr uint8_t READY = 0x90;      // not busy, selected
    return (status & NOT_READY) == 0 && (status & READY) == READY;
}

int prt_is_ready() { return prt_status_ready(pc::printer_status()); }

int prt_init() { return pc::printer_init(); }

int prt_not_ready_prompt() {
    return err_ask_retry(12, 25, "     Drucker nicht bereit!      ", " ", ERR_RETRY_LINE) ? 0 : 1;
}

}  // namespace tk
