// One-line input field with insert and overwrite mode, word moves, deletions, a character
// filter by input kind and a date check when a date field is accepted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tk {

constexpr char INPUT_TEXT = 's';
constexpr char INPUT_NUMBER = 'i';
constexpr char INPUT_LETTERS = 'a';
constexpr char INPUT_DATE = 'd';

// Edits a field of len cells at (row, col) prefilled with initial. mode 1 insert, 0 overwrite
// (Ins toggles), 2 or more overwrite with Ins ignored. exit_keys end the edit like Enter.
// Returns the accepted text trimmed, "" after Esc or for a blank text; key_word holds the
// key that ended the edit.
std::string inp_field(int row, int col, int len, const char* initial, char kind, int attr,
                      int mode, const std::vector<uint16_t>& exit_keys = {});
// 1 when the character code c may be typed into a field of that kind.
int inp_char_allowed(int c, char kind);
// 1 valid, 0 invalid; trims text in place.
int txt_check_date(char* text);

}  // namespace tk
