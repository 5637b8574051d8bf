#include "toolkit/input_field.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/pc.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace tk {

namespace {

constexpr const char* EMPTY_DATE = "00.00.0000";

bool is_digit(int c) { return c >= '0' && c <= '9'; }

bool is_word_char(int c) { return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The edit text always keeps its length: what is deleted is made up by blanks at the end.
void delete_at(std::string& text, int pos) {
    text.erase(pos, 1);
    text.push_back(' ');
}

// pos of the word start that Ctrl-Left moves to; the search begins at the cursor itself.
int word_left(const std::string& text, int pos) {
    const int len = static_cast<int>(text.size());
    for (int i = pos; i >= 1; --i)
        if (i + 1 < len && text[i] == ' ' && is_word_char(text[i + 1]) && i + 1 != pos)
            return i + 1;
    return 0;
}

int word_right(const std::string& text, int pos) {
    const int len = static_cast<int>(text.size());
    for (int i = pos; i + 1 < len; ++i)
        if (text[i] == ' ' && is_word_char(text[i + 1])) return i + 1;
    return pos;
}

int end_pos(const std::string& text, int pos) {
    const auto last = text.find_last_not_of(' ');
    if (last == std::string::npos) return pos;
    const int end = last == 0 ? 1 : static_cast<int>(last);
    // One character in a field of one: the cursor stays in the field.
    return std::min(end, static_cast<int>(text.size()) - 1);
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int part_value(const char* begin, const char* end) {
    return std::atoi(std::string(begin, end).c_str());
}

}  // namespace

int inp_char_allowed(int c, char kind) {
    if (c == ' ' || c == '.') return 1;
    switch (kind) {
        case INPUT_TEXT: return c >= 0x20 && c <= 0xFF;
        case INPUT_NUMBER: return is_digit(c) || c == '-';
        case INPUT_LETTERS: return txt_is_letter(c);
        case INPUT_DATE: return is_digit(c);
        default: return 0;
    }
}

int txt_check_date(char* text) {
    txt_ltrim(txt_rtrim(text));
    if (std::strcmp(text, EMPTY_DATE) == 0) return 1;
    const char* end = text + std::strlen(text);
    const char* dot1 = std::strchr(text, '.');
    if (dot1 == nullptr) return 0;
    const char* dot2 = std::strchr(dot1 + 1, '.');
    if (dot2 != nullptr && std::strchr(dot2 + 1, '.') != nullptr) return 0;
    const char* month_end = dot2 != nullptr ? dot2 : end;
    const char* year_begin = dot2 != nullptr ? dot2 + 1 : end;
    if (dot1 - text > 2 || month_end - (dot1 + 1) > 2 || end - year_begin > 4) return 0;
    const int day = part_value(text, dot1);
    const int month = part_value(dot1 + 1, month_end);
    const int year = part_value(year_begin, end);
    return day >= 1 && day <= 31 && month >= 1 && month <= 12 &&
           ((year >= 1 && year <= 99) || year >= 1900);
}

std::string inp_field(int row, int col, int len, const char* initial, char kind, int attr, int mode,
                      const std::vector<uint16_t>& exit_keys) {
    // A field reaching past the right edge is cut there; one with no cell on the screen
    // cannot be edited and counts as cancelled.
    len = std::min(len, scr.screen_cols - col);
    if (len < 1 || col < 0 || row < 0 || row >= SCREEN_ROWS) {
        input.key_word = KEY_ESC;
        return "";
    }
    const std::string start = initial != nullptr ? initial : "";
    std::string text(len, ' ');
    text.replace(0, std::min<std::size_t>(start.size(), len), start, 0, len);
    const auto draw = [&] { scr_put_text(row, col, text.c_str(), attr); };

    bool insert = mode == 1;
    const bool mode_fixed = mode >= 2;
    int pos = 0;
    draw();
    for (;;) {
        scr_goto(row, col + pos);
        scr_cursor_shape(insert ? 1 : 2);
        const int c = key_read(1);
        scr_cursor_shape(0);
        const uint16_t key = input.key_word;
        const bool exit_key = std::find(exit_keys.begin(), exit_keys.end(), key) != exit_keys.end();
        if (exit_key || key == KEY_ENTER || key == KEY_PAD_ENTER) {
            // A date left as it was given is taken unchecked ("00.00.0000" in a full field).
            if (kind == INPUT_DATE && text != start) {
                std::string date = text;
                if (!txt_check_date(date.data())) {
                    msg_bad_date();
                    pos = 0;
                    continue;
                }
            }
            return trimmed(text);
        }
        switch (key) {
            case KEY_ESC: return "";
            case KEY_HOME:
            case KEY_HOME_GREY: pos = 0; break;
            case KEY_END:
            case KEY_END_GREY: pos = end_pos(text, pos); break;
            case KEY_LEFT:
            case KEY_LEFT_GREY: pos = std::max(pos - 1, 0); break;
            case KEY_RIGHT:
            case KEY_RIGHT_GREY: pos = std::min(pos + 1, len - 1); break;
            case KEY_CTRL_LEFT:
            case KEY_CTRL_LEFT_GREY:
                if (pos > 0) pos = word_left(text, pos);
                break;
            case KEY_CTRL_RIGHT:
            case KEY_CTRL_RIGHT_GREY: pos = word_right(text, pos); break;
            case KEY_INS:
            case KEY_INS_GREY:
                if (!mode_fixed) insert = !insert;
                break;
            case KEY_DEL:
            case KEY_DEL_GREY:
                delete_at(text, pos);
                draw();
                break;
            case KEY_BACKSPACE:
                if (pos > 0) {
                    delete_at(text, --pos);
                    draw();
                }
                break;
            case KEY_CTRL_Y:
                text.assign(len, ' ');
                draw();
                pos = 0;
                break;
            case KEY_CTRL_T:
                for (int n = len - pos; n > 0 && text[pos] != ' '; --n) delete_at(text, pos);
                draw();
                break;
            case KEY_CTRL_Q: {
                const int next = key_read(1);
                if ((next == 'y' || next == 'Y') && pos < len - 1) {
                    std::fill(text.begin() + pos, text.end(), ' ');
                    draw();
                }
                break;
            }
            default:
                if (!inp_char_allowed(c, kind)) break;
                if (insert) {
                    if (text.back() != ' ') {
                        pc::console_write("\a");
                        break;
                    }
                    text.pop_back();
                    text.insert(text.begin() + pos, static_cast<char>(c));
                } else {
                    text[pos] = static_cast<char>(c);
                }
                draw();
                pos = std::min(pos + 1, len - 1);
                break;
        }
    }
}

}  // namespace tk
