/*
 * Runs the key loop of a single text field on an EditBuffer. In the switch, continue stays in the
 * editor, while break reaches the break behind the switch and ends the loop; a new case must
 * choose between the two. The text comes back trimmed, except after Esc, which returns the empty
 * result at once.
 */
#include "toolkit/file_name_editor.h"

#include <algorithm>

#include "platform/pc.h"
#include "toolkit/dialog_wait.h"
#include "toolkit/edit_buffer.h"
#include "toolkit/input.h"
#include "toolkit/key_fold.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"

namespace tk {

namespace {

std::string trimmed(const std::string& text) {
    const std::size_t from = text.find_first_not_of(' ');
    if (from == std::string::npos) return "";
    return text.substr(from, text.find_last_not_of(' ') + 1 - from);
}

// Without a mouse the key reader waits (typeahead dropped); with one the input wait.
int next_input() {
    if (mouse.has_mouse != 1) return key_read(1);
    return wait_with_pointer();
}

}  // namespace

NameEdit f_name_editor(int row, int col, int width, const std::string& initial, int attr,
                       const std::vector<uint16_t>& exit_keys, int areas) {
    EditBuffer field(width, initial, false);
    const auto draw = [&] { scr_put_text(row, col, field.text().c_str(), attr); };
    draw();
    NameEdit result;
    for (;;) {
        scr_goto(row, col + field.pos());
        scr_cursor_shape(field.insert_mode() ? 1 : 2);
        const int c = next_input();
        scr_cursor_shape(0);
        const uint16_t k = input.key_word;
        // Compared with the key word as read, before key_fold; the text typed so far is still
        // returned.
        if (k != 0 && std::find(exit_keys.begin(), exit_keys.end(), k) != exit_keys.end()) break;
        switch (key_fold(k)) {
            case KEY_ESC: return result;
            case KEY_TAB:
            case KEY_ENTER: break;
            case KEY_BACKSPACE: field.backspace(); draw(); continue;
            case KEY_DEL: field.delete_char(); draw(); continue;
            case KEY_LEFT: field.move_left(); continue;
            case KEY_RIGHT: field.move_right(); continue;
            case KEY_HOME: field.move_home(); continue;
            case KEY_END: field.move_behind_text(); continue;
            case KEY_INS: field.toggle_insert(); continue;
            case KEY_CTRL_Y: field.clear(); draw(); continue;
            case KEY_CTRL_Q: {
                // Ctrl-Q waits for a second key: y or Y clears from the cursor to the end, another
                // one is dropped.
                const int next = key_read(1);
                if (next == 'y' || next == 'Y') field.clear_to_end();
                draw();
                continue;
            }
            case 0:
                if (input.click_state == CLICK_LEFT || input.click_state == CLICK_LEFT_DOUBLE) {
                    // A left click ends the edit only on one of the dialog's hot areas; elsewhere
                    // it is passed over and the wait begins again.
                    if (m_hit_test(areas) > 0) {
                        result.clicked = true;
                        break;
                    }
                }
                continue;
            default:
                // Keeps control codes, keys without a character and codes above ASCII out of the
                // name.
                if (c < 0x20 || c > 0x7E) continue;
                if (!field.type(static_cast<char>(c))) pc::console_write("\a");
                draw();
                continue;
        }
        break;
    }
    result.text = trimmed(field.text());
    return result;
}

}  // namespace tk
