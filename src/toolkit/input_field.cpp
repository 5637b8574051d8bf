/*
 * Lets the user edit one line of text in place on the screen. inp_field reads key by key: exit
 * keys and Enter end the field, editing keys change an EditBuffer, and other characters go in if
 * inp_char_allowed accepts them for the kind of field. A changed date must also pass
 * txt_check_date before the field is left with its text. input.key_word still holds the key that
 * ended the field, and callers need it to tell Esc from an empty text, as both return "".
 */
#include "toolkit/input_field.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/pc.h"
#include "toolkit/edit_buffer.h"
#include "toolkit/input.h"
#include "toolkit/key_fold.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace tk {

namespace {

constexpr const char* EMPTY_DATE = "00.00.0000";

bool is_digit(int c) { return c >= '0' && c <= '9'; }

// ASCII letters and digits only; for Ctrl-Left and Ctrl-Right an umlaut therefore separates words.
bool is_word_char(int c) { return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// End: onto the last character; one alone in the first column puts the cursor behind it.
void move_end(EditBuffer& text) {
    const int last = text.last_char();
    if (last >= 0) text.move_to(last == 0 ? 1 : last);
}

int part_value(const char* begin, const char* end) {
    // The copy gives atoi a terminated string. An empty part becomes 0, which the range tests in
    // txt_check_date refuse.
    return std::atoi(std::string(begin, end).c_str());
}

}  // namespace

int inp_char_allowed(int c, char kind) {
    // Holds for each kind, even an unknown one: dates need the point, and blanks are trimmed from
    // the result.
    if (c == ' ' || c == '.') return 1;
    switch (kind) {
        case INPUT_TEXT: return c >= 0x20 && c <= 0xFF;
        case INPUT_NUMBER: return is_digit(c) || c == '-';
        case INPUT_LETTERS: return txt_is_letter(c);
        case INPUT_DATE: return is_digit(c);
        default: return 0;
    }
}

// Changes text by trimming it. "1.2.95" gives 1, 2 and 95 and is accepted; "31.12" has no year,
// which counts as 0, and is refused.
int txt_check_date(char* text) {
    txt_ltrim(txt_rtrim(text));
    if (std::strcmp(text, EMPTY_DATE) == 0) return 1;
    // Taken after the trimming, which can shorten the text.
    const char* end = text + std::strlen(text);
    const char* dot1 = std::strchr(text, '.');
    if (dot1 == nullptr) return 0;
    const char* dot2 = std::strchr(dot1 + 1, '.');
    if (dot2 != nullptr && std::strchr(dot2 + 1, '.') != nullptr) return 0;
    const char* month_end = dot2 != nullptr ? dot2 : end;
    const char* year_begin = dot2 != nullptr ? dot2 + 1 : end;
    // Only the upper limits of the lengths; empty parts pass here and fail below as 0.
    if (dot1 - text > 2 || month_end - (dot1 + 1) > 2 || end - year_begin > 4) return 0;
    const int day = part_value(text, dot1);
    const int month = part_value(dot1 + 1, month_end);
    const int year = part_value(year_begin, end);
    // The year has either one or two digits' worth, 1 to 99, or is 1900 and later; 0 and 100 to
    // 1899 are refused.
    return day >= 1 && day <= 31 && month >= 1 && month <= 12 &&
           ((year >= 1 && year <= 99) || year >= 1900);
}

std::string inp_field(int row, int col, int len, const char* initial, char kind, int attr, int mode,
                      const std::vector<uint16_t>& exit_keys) {
    // A field reaching past the right edge is cut there; one with no cell on the screen
    // cannot be edited and counts as cancelled.
    len = std::min(len, scr.screen_cols - col);
    if (len < 1 || col < 0 || row < 0 || row >= SCREEN_ROWS) {
        // Set by hand because no key was read, so that the caller sees the same as after Esc.
        input.key_word = KEY_ESC;
        return "";
    }
    const std::string start = initial != nullptr ? initial : "";
    EditBuffer text(len, start, mode == 1);
    const auto draw = [&] { scr_put_text(row, col, text.text().c_str(), attr); };

    // From mode 2 on the Ins key has no effect; in modes 0 and 1 the user can switch.
    const bool mode_fixed = mode >= 2;
    draw();
    for (;;) {
        scr_goto(row, col + text.pos());
        scr_cursor_shape(text.insert_mode() ? 1 : 2);
        // Drops the typeahead first. F1 may run the help hook inside this call, and c is 0 for
        // keys without a character, so the switch goes by the key word instead.
        const int c = key_read(1);
        scr_cursor_shape(0);
        const uint16_t key = input.key_word;
        // Compared unfolded and before the switch: a grey key needs its own entry in exit_keys,
        // and a listed key such as Up or even Esc leaves with the text instead of doing its usual
        // work.
        const bool exit_key = std::find(exit_keys.begin(), exit_keys.end(), key) != exit_keys.end();
        if (exit_key || key_fold(key) == KEY_ENTER) {
            // A date left as it was given is taken unchecked ("00.00.0000" in a full field).
            if (kind == INPUT_DATE && text.text() != start) {
                // Checked on a copy, since txt_check_date trims what it is given and the user may
                // have to go on editing.
                std::string date = text.text();
                if (!txt_check_date(date.data())) {
                    // Exit keys get here as well as Enter, so a bad date cannot be left with them;
                    // an emptied date is refused too, as it has no point.
                    msg_bad_date();
                    text.move_home();
                    continue;
                }
            }
            return text.trimmed();
        }
        switch (key_fold(key)) {
            case KEY_ESC: return "";
            case KEY_HOME: text.move_home(); break;
            case KEY_END: move_end(text); break;
            case KEY_LEFT: text.move_left(); break;
            case KEY_RIGHT: text.move_right(); break;
            case KEY_CTRL_LEFT:
                if (text.pos() > 0) text.move_to(std::max(text.word_left(is_word_char), 0));
                break;
            case KEY_CTRL_RIGHT:
                // A negative result means there is nowhere to go, and the cursor stays.
                if (const int next = text.word_right(is_word_char); next >= 0) text.move_to(next);
                break;
            case KEY_INS:
                if (!mode_fixed) text.toggle_insert();
                break;
            case KEY_DEL:
                text.delete_char();
                draw();
                break;
            case KEY_BACKSPACE:
                if (text.backspace()) draw();
                break;
            case KEY_CTRL_Y:
                text.clear();
                draw();
                break;
            case KEY_CTRL_T:
                text.delete_word();
                draw();
                break;
            case KEY_CTRL_Q: {
                // The second key of Ctrl-Q Y. Whatever it is, it is used up here and neither typed
                // nor taken as an exit key.
                const int next = key_read(1);
                if ((next == 'y' || next == 'Y') && text.pos() < len - 1) {
                    text.clear_to_end();
                    draw();
                }
                break;
            }
            default:
                // Keys without a case above end here; those with character code 0 are dropped
                // silently in a text field, as it starts at 0x20.
                if (!inp_char_allowed(c, kind)) break;
                // The bell sounds only for a permitted character that the buffer did not take; a
                // forbidden one is ignored without a sound.
                if (!text.type(static_cast<char>(c))) {
                    pc::console_write("\a");
                    break;
                }
                draw();
                break;
        }
    }
}

}  // namespace tk
