// Print Screen, Ctrl-Break and Ctrl-C. Ctrl-C and Ctrl-Break arrive as key words (the terminal
// runs raw); the signals that stand for them, and those that end a program from outside, are
// taken over for the whole run and given back at the end or before another program starts.
#pragma once

#include <string>

namespace tk {

struct HandlerState {
    int prtsc_mode = 0;      // 0 nothing, 1 append the screen to prtsc_file, else the printer
    std::string prtsc_file;  // CP437 DOS path for mode 1
    bool prtsc_busy = false;
};
extern HandlerState handlers;
void reset_handler_state();

void svc_install_handlers();
// Gives back what svc_install_handlers took over (no message, no key).
void svc_release_handlers();
// Gives it back, writes "...bitte Taste drücken!" at the top left and waits for a key;
// returns its character code.
int svc_restore_handlers();
// Ctrl-Break and Ctrl-C requests are ignored.
void svc_break_handler();
// Copies the text screen by prtsc_mode.
void svc_prtsc_handler();

}  // namespace tk
