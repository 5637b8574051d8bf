/*
 * Runs a modal one-line editor: each pass places the cursor, waits for a key or click, applies it
 * to an EditBuffer and redraws. Exit keys are looked up before the key switch, so they win over a
 * key's editing meaning. A leaving key ends the loop only if an INPUT_DATE field passes its check,
 * whereas Esc returns at once without one.
 */
#include "toolkit/edit_field.h"

#include <algorithm>
#include <cstring>

#include "platform/pc.h"
#include "toolkit/dialog_wait.h"
#include "toolkit/edit_buffer.h"
#include "toolkit/input.h"
#include "toolkit/input_field.h"
#include "toolkit/key_fold.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"

namespace tk {

namespace {

constexpr int MAX_RESULT = 80;

// The field's text padded (or cut) to width.
std::string padded(const char* text, int width) {
    std::string field(width, ' ');
    const int n = std::min<int>(std::strlen(text), width);
    field.replace(0, n, text, n);
    return field;
}

// Checks a local copy of at most MAX_RESULT characters, so the field stays unchanged whatever
// txt_check_date does with its argument.
bool date_ok(const std::string& field) {
    char copy[MAX_RESULT + 1];
    const std::size_t n = std::min<std::size_t>(field.size(), MAX_RESULT);
    field.copy(copy, n);
    copy[n] = '\0';
    return txt_check_date(copy) == 1;
}

}  // namespace

std::string inp_edit_field(int row, int col, char input_kind, int width, const char* initial,
                           int attr, int mode, int* alt_exit,
                           const std::vector<uint16_t>& exit_keys) {
    // Allows at least one cell and no more than date_ok can copy whole.
    width = std::clamp(width, 1, MAX_RESULT);
    const std::string as_given = padded(initial, width);
    EditBuffer field(width, as_given, mode == 1);
    const auto draw = [&] { scr_put_text(row, col, field.text().c_str(), attr); };
    *alt_exit = 0;
    draw();

    for (;;) {
        scr_goto(row, col + field.pos());
        scr_cursor_shape(field.insert_mode() ? 1 : 2);
        const int c = wait_with_pointer();
        scr_cursor_shape(0);
        const uint16_t k = input.key_word;

        bool leave = false;        // Tab, Shift-Tab, an exit key, a click
        bool leave_enter = false;  // Enter: a date field may stay as it came
        if (k != 0 && std::find(exit_keys.begin(), exit_keys.end(), k) != exit_keys.end()) {
            if (input.alt_flag == 'j') *alt_exit = 1;
            leave = true;
        } else {
            switch (key_fold(k)) {
                case KEY_ESC: return field.right_trimmed();
                case KEY_TAB:
                case KEY_SHIFT_TAB: leave = true; break;
                case KEY_ENTER: leave_enter = true; break;
                case KEY_BACKSPACE: field.backspace(); break;
                case KEY_DEL: field.delete_char(); break;
                case KEY_LEFT: field.move_left(); break;
                case KEY_RIGHT: field.move_right(); break;
                case KEY_HOME: field.move_home(); break;
                case KEY_END: field.move_behind_text(); break;
                case KEY_INS:
                    if (mode < 2) field.toggle_insert();
                    break;
                case KEY_CTRL_Y: field.clear(); break;
                case KEY_CTRL_Q: {
                    const int next = key_read(1);
                    // Ctrl-Q is the first half of a two-key command: after it y or Y clears from
                    // the cursor on, and another key is read and dropped.
                    if (next == 'y' || next == 'Y') field.clear_to_end();
                    break;
                }
                case 0:
                    // Without a key it was the mouse: a left click leaves the field, another one
                    // only redraws it.
                    leave = input.click_state == CLICK_LEFT || input.click_state == CLICK_LEFT_DOUBLE;
                    break;
                default:
                    if (c == 0 || !inp_char_allowed(c, input_kind)) break;
                    if (!field.type(static_cast<char>(c))) {
                        pc::console_write("\a");
                        continue;
                    }
                    draw();
                    continue;
            }
        }
        draw();

        if (leave || leave_enter) {
            // Enter passes a date field unchecked when its text is as it came, blank or not. Tab,
            // an exit key or a click passes a blank field, but a filled one is checked even if
            // unchanged.
            const bool unchecked = field.blank() ? leave || field.text() == as_given
                                                 : field.text() == as_given && leave_enter;
            if (input_kind != INPUT_DATE || unchecked || date_ok(field.text())) break;
            msg_bad_date();
            field.move_home();
        }
    }
    return field.right_trimmed();
}

}  // namespace tk
