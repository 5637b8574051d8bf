// The trainer's message boxes on the text screen.
#pragma once

#include <initializer_list>

namespace tr {

// A message box of the given lines (style 1); returns the key's character code.
int tr_box(int row, int col, std::initializer_list<const char*> lines, int frame_attr,
           int fill_attr, int text_attr);
// The same with all three attributes attr_normal.
int tr_normal_box(int row, int col, std::initializer_list<const char*> lines);

// The numbered boxes 5, 13, 15 and 17; other numbers show nothing.
void tr_message(int number);

}  // namespace tr
