// The display going away (the X server ended, the connection broke): the program ends at once
// with a message and exit code 2, instead of the X library's own end, which would run the exit
// path back into the dead connection.
#pragma once

namespace pc {

constexpr int DISPLAY_LOST_EXIT = 2;

// Takes the X library's I/O error for itself while SDL runs on X11 (nothing on other video
// drivers). forget_window is called first: from then on nothing may touch SDL's window, the
// exit path included.
void end_when_display_lost(void (*forget_window)());

}  // namespace pc
