// The terminal as the terminal back end holds it: an ncurses screen on the tty in raw mode
// (ISIG off, so Ctrl-C arrives as a key), the application keypad, Esc-prefixed Alt keys,
// bracketed paste and (with a mouse) SGR mouse reports on, and a restore that a signal
// handler may run. A stop signal from outside (SIGTSTP) gives the terminal back before the
// program stops and takes it again when it continues.
#pragma once

#include <termios.h>

#include <atomic>
#include <cstdio>
#include <string>

struct screen;

namespace pc::terminal {

class Tty {
public:
    // fd: an open terminal (the back end keeps it open); mouse: switch mouse reports on.
    // Throws std::runtime_error with a message for the user when it is no terminal, TERM is
    // unknown or cannot place the cursor, or it is below 80 x 25.
    Tty(int fd, bool mouse);
    ~Tty();
    Tty(const Tty&) = delete;
    Tty& operator=(const Tty&) = delete;

    int fd() const { return fd_; }
    // False after restore() and while suspended: nothing may be drawn then.
    bool active() const { return active_; }
    // DECSCUSR (the terminal's cursor style capability), or nullptr when it has none.
    const char* cursor_style() const { return cursor_style_; }

    // Leaves the terminal as it was found, with write() and tcsetattr() alone, so that it is
    // safe in a signal handler. Runs once; later calls do nothing.
    void restore();
    // Hands the terminal to a child program (cooked mode, the user's screen, on which shown is
    // written for the child to start on) and takes it back, with the screen as it was.
    void suspend(const std::string& shown);
    void resume();
    // Rings the terminal's bell.
    void ring_bell();
    // True once after the terminal changed its size or came back from a stop; ncurses then
    // knows the size and repaints everything at the next update.
    bool take_resize();

    // The stop signal's handler: terminal back, stopped, terminal taken again.
    void stop_and_continue();

private:
    void write_out(const std::string& bytes) const;

    int fd_;
    FILE* out_ = nullptr;
    FILE* in_ = nullptr;
    screen* screen_ = nullptr;
    termios saved_{};
    termios raw_{};
    const char* cursor_style_ = nullptr;
    std::string modes_on_;   // keypad, Alt, paste and mouse modes, sent after ncurses set up
    std::string modes_off_;  // their undoing, sent before ncurses lets go of the screen
    std::string leave_;      // modes_off_ and what ncurses' end would send, for restore()
    std::string enter_;      // the alternate screen and modes_on_ again, after a stop
    std::atomic<bool> active_{false};
};

// A capability string as the terminal must get it: parameters filled in by the caller,
// padding ("$<2>") turned into what the terminal needs through tputs.
std::string expand_padding(const char* capability);
// A string capability as the terminal description holds it, nullptr when the terminal has none.
const char* string_capability(const char* name);
// A capability without parameters ("sgr0"), padding expanded; "" when the terminal has none.
std::string capability(const char* name);

}  // namespace pc::terminal
