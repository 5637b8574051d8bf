// The trainer's message boxes on the text screen.
#pragma once

#include <initializer_list>

namespace tr {

// A message box of the given lines (style 1); returns the key's character code.
int tr_box(int row, int col, std::initializer_list<const char*> lines, int frame_attr,
           int fill_attr, int text_attr);
// The same with all three attributes attr_normal.
int tr_normal_box(int row, int col, std::initializer_list<const char*> lines);

// The push-button box over these lines and buttons (minimum width min_width); the chosen
// button's index or -1 for Esc.
int tr_button_box(std::initializer_list<const char*> lines,
                  std::initializer_list<const char*> buttons, int min_width = 0);

// A line at a text position, then a key: on the graphics screen while it is on (ROM font,
// the attribute's foreground as colour), else on the text screen.
void tr_line_and_key(int row, int col, const char* text, int attr);

// The numbered boxes 5, 13, 15 and 17; other numbers show nothing.
void tr_message(int number);

}  // namespace tr
