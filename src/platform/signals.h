// Signal dispositions of a program that runs the terminal raw. Ctrl-C and Ctrl-Break arrive as
// key words there; these dispositions cover the signals that come from elsewhere, so that the
// program never ends with the terminal left raw and never dies in the middle of a write.
#pragma once

namespace pc {

// Saves the dispositions found and installs the program's own:
// - SIGINT, SIGQUIT: handlers that end nothing (an interrupt must not end a program that
//   may be writing a file); SIGINT is noted for take_interrupt();
// - SIGPIPE: a handler that does nothing, so a printer pipe whose reader died makes the
//   write fail with EPIPE and the program reports it;
// - every other signal whose default action ends the program (SIGTERM, SIGHUP, SIGABRT, the
//   faults SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGUSR1/2, the timers, the limits, ...): the
//   terminal is restored with async-signal-safe writes alone (the back end's
//   restore_on_signal), then the signal's default action ends the program as the sender expects.
// Handlers rather than "ignore", so a program started from here (exec) gets the default
// dispositions back by itself. A second call while installed does nothing.
void install_signal_handlers();

// Puts back the dispositions that install_signal_handlers() found. Nothing when not installed.
void restore_signal_handlers();

bool signal_handlers_installed();

// True once after a SIGINT arrived.
bool take_interrupt();

// A descriptor that becomes readable when a SIGINT arrives (one byte each), so that a back end
// can wait for input and the interrupt together instead of looking now and then. Made on the
// first call; the reader drains it (it does not block).
int interrupt_wakeup_fd();

}  // namespace pc
