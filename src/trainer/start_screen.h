// The trainer's graphics start screen with its colour cycling, and the delay calibration.
#pragma once

namespace tr {

// Shows the start screen until a key is pressed; the key only starts the program.
void tr_start_screen();
// loops_per_second for the flash presentations. Their waits go through the millisecond
// clock, so a "loop" is one millisecond on every machine.
void tr_calibrate_delay();

}  // namespace tr
