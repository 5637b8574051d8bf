// The Name field editor of the file selector: a field line editor for DOS names and paths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tk {

struct NameEdit {
    std::string text;      // trimmed on both sides, "" after Esc
    bool clicked = false;  // ended by a left click on one of the dialog's hot areas
};

// Edits width cells at (row, col) in overwrite mode (Ins toggles) prefilled with initial.
// Printable ASCII only. Tab, Enter, keypad Enter, Esc and exit_keys end the edit, and so does
// a left click on one of the first areas hot areas; key_word tells which.
NameEdit f_name_editor(int row, int col, int width, const std::string& initial, int attr,
                       const std::vector<uint16_t>& exit_keys, int areas);

}  // namespace tk
