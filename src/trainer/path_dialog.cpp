#include "trainer/path_dialog.h"

#include <cstring>
#include <string>

#include "platform/dos.h"
#include "toolkit/files.h"
#include "toolkit/input_field.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/select_box.h"
#include "toolkit/services.h"
#include "toolkit/text.h"
#include "trainer/exercise.h"
#include "trainer/parameters.h"

namespace tr {

namespace {

constexpr uint16_t KEY_ALT_P = 0x1900;

void drop_trailing_backslash(char* text) {
    const std::size_t n = std::strlen(text);
    if (n > 0 && text[n - 1] == '\\') text[n - 1] = 0;
}

void no_such_drive() {
    const int a = tk::scr.attr_normal;
    tk::msg.msg_lines[0] = "Fehler:  Laufwerk existiert nicht!";
    tk::msg_box(10, 25, 1, a, a, a, 1);
}

bool is_directory(const char* path) {
    pc::FindData found;
    const bool dir = pc::find_first(path, pc::ATTR_DIRECTORY, found) == 0 &&
                     tk::file_entry_kind(found) == 'v';
    pc::find_close(found);
    return dir;
}

// Upper case, no trailing blanks or backslash, a drive given as "C:" gets its "\". True when
// the text names a drive root or an existing directory; false after a message.
bool accept(char* text) {
    tk::txt_upper(text);
    tk::txt_rtrim(text);
    drop_trailing_backslash(text);
    if (text[0] && text[1] == ':') {
        if (!std::strchr(tk::files.drive_letters, text[0])) {
            no_such_drive();
            return false;
        }
        if (text[2] != '\\') {
            std::memmove(text + 3, text + 2, std::strlen(text + 2) + 1);
            text[2] = '\\';
        }
        if (std::strlen(text) == 3) return true;
    }
    // The parameter file keeps no longer directory.
    if (!text[0] || std::strlen(text) > RESULTS_LINE_LEN || !is_directory(text)) {
        tk::msg_not_found();
        return false;
    }
    return true;
}

}  // namespace

int tr_results_path_dialog() {
    const std::string saved = trainer.results_mask;
    // Room for the field and the backslash that a bare drive gets.
    char text[RESULTS_LINE_LEN + 2] = {};
    std::snprintf(text, RESULTS_LINE_LEN + 1, "%s", tr_results_line(trainer.results_mask).c_str());
    int result = -1;
    for (;;) {
        std::strcpy(tk::sel.select_title, " Laufwerk/Verzeichnis der Übungsergebnisse ");
        tk::sel_set_edit(0, 9, 9, "ƒPfadname", KEY_ALT_P, text, tk::INPUT_TEXT, RESULTS_LINE_LEN);
        if (tk::SELECT_BOX(4) == -1) break;
        if (!accept(text)) continue;
        drop_trailing_backslash(text);
        trainer.results_mask = std::string(text) + "\\" + RESULTS_PATTERN;
        result = 1;
        break;
    }
    if (trainer.results_mask != saved) {
        tk::svc.params_changed = 1;
        tr_save_params();
    }
    return result;
}

}  // namespace tr
