#include "toolkit/edit_field.h"

#include <algorithm>
#include <cstring>

#include "platform/pc.h"
#include "toolkit/dialog_wait.h"
#include "toolkit/input.h"
#include "toolkit/input_field.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"

namespace tk {

namespace {

constexpr int MAX_RESULT = 80;

bool is_blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

bool is_one_of(uint16_t k, uint16_t a, uint16_t b) { return k == a || k == b; }

// The field's text padded (or cut) to width.
std::string padded(const char* text, int width) {
    std::string field(width, ' ');
    const int n = std::min<int>(std::strlen(text), width);
    field.replace(0, n, text, n);
    return field;
}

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
    width = std::clamp(width, 1, MAX_RESULT);
    std::string field = padded(initial, width);
    *alt_exit = 0;
    scr_put_text(row, col, field.c_str(), attr);
    int pos = 0;
    bool insert = mode == 1;

    for (;;) {
        scr_goto(row, col + pos);
        scr_cursor_shape(insert ? 1 : 2);
        const int c = wait_with_pointer();
        scr_cursor_shape(0);
        const uint16_t k = input.key_word;

        bool leave = false;        // Tab, Shift-Tab, an exit key, a click
        bool leave_enter = false;  // Enter: a date field may stay as it came
        if (k != 0 && std::find(exit_keys.begin(), exit_keys.end(), k) != exit_keys.end()) {
            if (input.alt_flag == 'j') *alt_exit = 1;
            leave = true;
        } else if (k == KEY_ESC) {
            break;
        } else if (k == KEY_TAB || k == KEY_SHIFT_TAB) {
            leave = true;
        } else if (is_one_of(k, KEY_ENTER, KEY_PAD_ENTER)) {
            leave_enter = true;
        } else if (k == KEY_BACKSPACE) {
            if (pos > 0) {
                --pos;
                field.erase(pos, 1).push_back(' ');
            }
        } else if (is_one_of(k, KEY_DEL, KEY_DEL_GREY)) {
            field.erase(pos, 1).push_back(' ');
        } else if (is_one_of(k, KEY_LEFT, KEY_LEFT_GREY)) {
            if (pos > 0) --pos;
        } else if (is_one_of(k, KEY_RIGHT, KEY_RIGHT_GREY)) {
            if (pos < width - 1) ++pos;
        } else if (is_one_of(k, KEY_HOME, KEY_HOME_GREY)) {
            pos = 0;
        } else if (is_one_of(k, KEY_END, KEY_END_GREY)) {
            if (!is_blank(field))
                pos = std::min<int>(field.find_last_not_of(' ') + 1, width - 1);
        } else if (is_one_of(k, KEY_INS, KEY_INS_GREY)) {
            if (mode < 2) insert = !insert;
        } else if (k == KEY_CTRL_Y) {
            field.assign(width, ' ');
            pos = 0;
        } else if (k == KEY_CTRL_Q) {
            const int next = key_read(1);
            if ((next == 'y' || next == 'Y') && pos < width - 1)
                field.replace(pos, width - pos, width - pos, ' ');
        } else if (k == 0) {
            leave = input.click_state == CLICK_LEFT || input.click_state == CLICK_LEFT_DOUBLE;
        } else if (c != 0 && inp_char_allowed(c, input_kind)) {
            if (!insert) {
                field[pos] = static_cast<char>(c);
            } else if (field.back() == ' ') {
                field.pop_back();
                field.insert(field.begin() + pos, static_cast<char>(c));
            } else {
                pc::console_write("\a");
                continue;
            }
            scr_put_text(row, col, field.c_str(), attr);
            if (pos < width - 1) ++pos;
            continue;
        }
        scr_put_text(row, col, field.c_str(), attr);

        if (leave || leave_enter) {
            const bool unchecked = is_blank(field) ? leave || field == padded(initial, width)
                                                   : field == padded(initial, width) && leave_enter;
            if (input_kind != INPUT_DATE || unchecked || date_ok(field)) break;
            msg_bad_date();
            pos = 0;
        }
    }
    if (is_blank(field)) return std::string();
    field.erase(field.find_last_not_of(' ') + 1);
    return field;
}

}  // namespace tk
