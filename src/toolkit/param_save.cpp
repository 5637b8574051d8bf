/*
 * Asks whether to save when the file exists and settings changed, then writes the file and clears
 * the changed flag once closing succeeds. A file that does not exist yet is written without a
 * question, even when nothing changed.
 */
#include "toolkit/param_save.h"

#include <cerrno>
#include <cstring>

#include "platform/dos.h"
#include "toolkit/buttons.h"
#include "toolkit/errors.h"
#include "toolkit/services.h"

namespace tk {

void svc_save_params(const std::string& path, const std::function<std::string()>& text) {
    if (pc::exists(path)) {
        if (!svc.params_changed) return;
        std::strcpy(button_box.box_lines[0], " Programmparameter sind geändert worden! ");
        std::strcpy(button_box.box_buttons[0], "<ƒspeichern>");
        std::strcpy(button_box.box_buttons[1], "<ƒnicht speichern>");
        // Only the first button gives 0; any other answer leaves the file and the flag alone.
        if (m_button(1, 2, 0) != 0) return;
    }
    pc::clear_error();
    auto file = pc::open_file(path, "wt");
    if (!file) {
        if (pc::last_error() != ENOENT) err_report_errno();
        return;
    }
    file->puts(text());
    if (file->close() == 0) {
        svc.params_changed = 0;
    } else {
        err_report_errno();
    }
}

}  // namespace tk
