// What a back end supplies to the layer. The text page, the framebuffer, the key buffer and
// the mouse driver model live in the layer itself; a back end shows them and feeds input.
#pragma once

#include <cstdint>
#include <memory>

namespace pc {

// One input event as the BIOS and the mouse driver will see it.
struct InputEvent {
    enum Kind { key, mouse_down, mouse_up } kind = key;
    uint16_t word = 0;     // key: BIOS key word (scan << 8 | character)
    uint8_t shift = 0;     // key: shift status byte while the key was pressed
    int button = 0;        // mouse: 0 left, 1 right
    int x = 0, y = 0;      // mouse: driver pixels (8 per text cell)
};

class Backend {
public:
    virtual ~Backend() = default;
    // Shows the text page or, while the graphics mode is on, the framebuffer.
    virtual void present() = 0;
    // Waits up to timeout_ms for input and delivers what arrived through pc::push_input.
    // A virtual back end advances its clock instead of sleeping.
    virtual void wait_input(int32_t timeout_ms) = 0;
    virtual int32_t clock_ms() = 0;
    // Whether the 640 x 480 mode can be set.
    virtual bool graphics_available() = 0;
    // Hands the terminal to a child program and takes it back (restore / resume).
    virtual void suspend() {}
    virtual void resume() {}
    // Leaves the screen as the user's terminal had it (called once at exit).
    virtual void shutdown() {}
};

// Installs the back end (the layer owns it).
void set_backend(std::unique_ptr<Backend> backend);
Backend& backend();

// Called by a back end for each event it read.
void push_input(const InputEvent& event);

}  // namespace pc
