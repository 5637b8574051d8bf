// What a back end supplies to the layer. The text page, the framebuffer, the key buffer and
// the mouse driver model live in the layer itself; a back end shows them and feeds input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/pc.h"

namespace pc {

// One input event as the BIOS and the mouse driver will see it.
struct InputEvent {
    enum Kind { key, mouse_down, mouse_up } kind = key;
    uint16_t word = 0;     // key: BIOS key word (scan << 8 | character)
    uint8_t shift = 0;     // key: shift status byte while the key was pressed
    int button = 0;        // mouse: 0 left, 1 right
    int x = 0, y = 0;      // mouse: driver pixels (8 per text cell)
    bool pasted = false;   // key: part of pasted text, kept by the typeahead flush
    // key: arrived while the program waited for input (layer::awaiting_input() when it was
    // read), kept by the flush too; a key pushed at once counts as arriving when pushed.
    bool awaited = false;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Shows the text page or, while the graphics mode is on, the framebuffer.
    virtual void present() = 0;
    // Waits up to timeout_ms for input and delivers what arrived through pc::push_input.
    // A virtual back end advances its clock instead of sleeping.
    // A negative timeout waits until a key arrives (the blocking keyboard read).
    virtual void wait_input(int32_t timeout_ms) = 0;
    virtual int64_t clock_ms() = 0;
    // Status polls of the keyboard (with no key in the buffer) and of the mouse driver:
    // an interactive back end reads what input is there without waiting.
    virtual void poll_keyboard() { wait_input(0); }
    virtual void poll_mouse() { wait_input(0); }
    // Rings the bell (the console's BEL).
    virtual void beep() {}
    // The run time's date was asked for (a virtual clock lets it cost a little time).
    virtual void date_query() {}
    // Whether the 640 x 480 mode can be set.
    virtual bool graphics_available() = 0;
    // Hands the terminal to a child program and takes it back (restore / resume).
    virtual void suspend() {}
    virtual void resume() {}
    // Leaves the screen as the user's terminal had it (called once at exit).
    virtual void shutdown() {}
    // The same from a signal handler: only async-signal-safe calls (write, tcsetattr).
    virtual void restore_on_signal() {}
};

// Installs the back end (the layer owns it).
void set_backend(std::unique_ptr<Backend> backend);
Backend& backend();  // a headless back end until one is installed
void set_backend_kind(BackendKind kind);
void set_program_dir(const std::string& dir);

// Called by a back end for each event it read.
void push_input(const InputEvent& event);

// The interactive back ends, defined by their own files (terminal*.cpp; the window's module
// is opened by load_window.cpp); pc::start() calls the one the settings select. A back end
// that cannot start ends the program with the reason (exit code 2).
std::unique_ptr<Backend> make_terminal_backend();
std::unique_ptr<Backend> make_window_backend();
// The window's module from dir; nullptr with the reason in error when it cannot start.
std::unique_ptr<Backend> load_window_backend(const std::string& dir, std::string* error);

}  // namespace pc
