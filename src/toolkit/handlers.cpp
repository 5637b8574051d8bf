#include "toolkit/handlers.h"

#include <memory>

#include "platform/dos.h"
#include "platform/pc.h"
#include "platform/signals.h"
#include "toolkit/errors.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"

namespace tk {

HandlerState handlers;

void reset_handler_state() { handlers = HandlerState{}; }

void svc_install_handlers() { pc::install_signal_handlers(); }

void svc_release_handlers() { pc::restore_signal_handlers(); }

int svc_restore_handlers() {
    svc_release_handlers();
    scr_goto(0, 0);
    pc::console_write("...bitte Taste drücken!\n");
    return key_read(1);
}

void svc_break_handler() {}

namespace {

// Where the screen copy goes: the file of mode 1 or the printer.
class ScreenCopyTarget {
public:
    explicit ScreenCopyTarget(std::unique_ptr<pc::File> file) : file_(std::move(file)) {}
    bool put(char c) {
        if (file_) return file_->putc(static_cast<unsigned char>(c)) != -1 && !file_->error();
        return pc::printer_write(&c, 1);
    }
    // Both hand their bytes over here, so a write error may show only now.
    bool finish() {
        if (file_) {
            const int rc = file_->close();
            if (rc != 0) pc::set_last_error(rc);
            return rc == 0;
        }
        pc::printer_flush();
        return !pc::printer_error();
    }

private:
    std::unique_ptr<pc::File> file_;
};

}  // namespace

void svc_prtsc_handler() {
    if (handlers.prtsc_mode == 0 || handlers.prtsc_busy) return;
    handlers.prtsc_busy = true;
    std::unique_ptr<pc::File> file;
    if (handlers.prtsc_mode == 1) {
        file = pc::open_file(handlers.prtsc_file, "a");
        if (!file) {
            msg.msg_lines[0] = " Kann Datei nicht öffnen! ";
            msg_box(10, 30, 1, scr.attr_bright, scr.attr_bright, scr.attr_bright, 1);
            handlers.prtsc_busy = false;
            return;
        }
    }
    ScreenCopyTarget target(std::move(file));
    bool failed = false;
    for (int row = 0; row < SCREEN_ROWS && !failed; ++row) {
        failed = !target.put('\n');
        for (int col = 0; col < scr.screen_cols && !failed; ++col)
            failed = !target.put(static_cast<char>(scr_get_cell(row, col) & 0xFF));
    }
    if (failed) err_report_errno();
    if (!target.finish() && !failed) err_report_errno();
    handlers.prtsc_busy = false;
}

}  // namespace tk
