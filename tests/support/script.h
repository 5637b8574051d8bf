// Key scripts as replay reads them, one step a line:
//   key NAME...             keys by name (Enter, Shift-Tab, F10, Ctrl-Y, Alt-D, 0x1C0D)
//   type TEXT               UTF-8 text, each character its German key
//   click ROW COL [right] [double]
//   wait MS                 before the next step
//   screen                  print the screen when the program next waits for input
//   read                    remember the word a trainer's word step shows at the next wait
//   answer                  type the word remembered, then Enter
//   # comment
#pragma once

#include <ostream>
#include <string>

namespace th {

// Puts the steps of the script into the headless layer's script; `screen` steps print to out.
// Throws std::runtime_error("line N: ...") on a step it cannot read.
void load_script(const std::string& text, std::ostream& out);

// The screen as replay prints it: 25 rows without trailing blanks, or in graphics the glyph
// grid and the ROM text rows.
std::string screen_for_print();

}  // namespace th
