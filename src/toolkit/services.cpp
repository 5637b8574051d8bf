/*
 * Runs the command interpreter, asks before quitting, reports missing colour and creates a
 * directory for the menus. Each service opens its own window or box, so the caller has nothing to
 * draw. The boxes of svc_no_colour_msg and svc_make_dir take their lines from the shared msg,
 * which must be filled before msg_box is called.
 */
#include "toolkit/services.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos.h"
#include "platform/pc.h"
#include "toolkit/buttons.h"
#include "toolkit/errors.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace tk {

ServiceState svc;

void reset_service_state() { svc = ServiceState{}; }

namespace {

void clear_with_hint(const char* hint) {
    scr_cursor_shape(0);
    cls3(0, 0, SCREEN_ROWS - 1, scr.screen_cols - 1, ' ', scr.attr_normal);
    scr_put_text(0, 0, hint, scr.attr_inverse);
}

}  // namespace

void svc_dos_shell() {
    scr_cursor_shape(0);
    // Opened before clear_with_hint wipes the screen and closed after the last key, so both hints
    // belong to this window.
    win_open(0, 0, 22, 78, scr.attr_normal, NO_FRAME, 2);
    clear_with_hint(" zurück mit Eingabe von <exit> ");
    scr_goto(1, 0);
    scr_cursor_shape(1);
    pc::refresh();
    if (pc::run_shell() == -1) err_report_errno();
    clear_with_hint(" bitte Taste drücken!");
    key_read(1);
    win_close();
}

void svc_no_colour_msg() {
    msg.msg_lines[0] = "ACHTUNG:   Diese  Option  erfordert    ";
    msg.msg_lines[1] = "           Farbfähigkeit der Hardware!";
    msg_box(8, 20, 2, scr.attr_bright, scr.attr_bright, scr.attr_bright, 1);
}

// The box's result is passed on unchanged, so the order of the labels matters: 1 must stay with
// the second one, "beenden".
int svc_confirm_quit() {
    return m_button_box({" Das Programm soll beendet werden! "},
                        {"<ƒnicht beenden>", "<ƒbeenden>"});
}

int svc_make_dir(const char* drive, const char* dir) {
    std::string path;
    if (drive[0] != '\0') {
        path += drive[0];
        path += ':';
    }
    path += dir;
    // Drive "C" with dir "\TEXTE" or "\TEXTE\" gives "C:\TEXTE" either way, and an empty dir
    // leaves "C:". One trailing separator is taken off, not several.
    if (!path.empty() && path.back() != '\\' && path.back() != '/' && dir[0] != '\0') path += '\\';
    if (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();

    // A longer path is refused rather than cut to another directory's name.
    const bool made = path.size() <= MAKE_DIR_MAX && pc::make_dir(path) == 0;
    msg.msg_lines[0] = made ? " Folgendes Unterverzeichnis wurde angelegt! "
                            : "FEHLER:   Verzeichnis kann nicht angelegt werden!";
    msg.msg_lines[1] = " ";
    std::snprintf(txt.scratch_text, sizeof txt.scratch_text, " %s", path.c_str());
    msg.msg_lines[2] = txt.scratch_text;
    msg_box(10, 20, 3, scr.attr_normal, scr.attr_normal, scr.attr_normal, 2);
    return made ? 0 : -1;
}

}  // namespace tk
