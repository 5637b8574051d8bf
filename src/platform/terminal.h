// The terminal back end: the text page on an xterm-compatible terminal (the changed cells sent
// with the terminal's terminfo strings; ncursesw sets the terminal up and gives it back), keys
// and mouse as the BIOS and the mouse driver of a German PC give them. It has no graphics
// mode: the mode set is refused, as on an adapter without VGA.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace pc::terminal {

// Takes over the terminal fd (or, with -1, the controlling terminal /dev/tty). Throws
// std::runtime_error with a message for the user when it cannot (no terminal, unknown TERM,
// smaller than 80 x 25).
std::unique_ptr<Backend> make_backend(int fd = -1);

}  // namespace pc::terminal
