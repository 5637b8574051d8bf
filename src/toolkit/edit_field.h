// The field line editor of the select box (also used directly by the data-entry screen): its
// own key rules, unlike the one-line input field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tk {

// Edits width cells at (row, col) prefilled with initial. mode 0 overwrite, 1 insert, 2 or
// more overwrite that Ins cannot change. A key of exit_keys leaves the edit and sets *alt_exit
// when Alt was held. Returns the text without trailing blanks ("" for a blank field); Esc
// returns the text as it stands. key_word and click_state tell how the edit ended.
std::string inp_edit_field(int row, int col, char input_kind, int width, const char* initial,
                           int attr, int mode, int* alt_exit,
                           const std::vector<uint16_t>& exit_keys);

}  // namespace tk
