// The window back end is a module of its own (tm_window.so beside the programs), opened only
// when it is used, so that a program on the terminal never loads SDL. The module reaches the
// layer through this table alone and shares no state with it.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/screen_image.h"

namespace pc {

struct WindowHost {
    void (*push_input)(const InputEvent& event);
    // The picture a monitor would show now, in the blink phase given, rendered into the
    // window's copy where it changed (render_changes of screen_image.h).
    void (*render_changes)(Picture& picture, bool blink_on, std::vector<PictureRect>& changed);
    // Whether anything on the picture blinks (characters, the cursor): only then does the
    // picture change by itself.
    bool (*picture_blinks)();
    bool (*graphics_mode_on)();
    // The user asked to end the program (the window's close button, Ctrl-C where it started).
    void (*request_quit)();
    // Ctrl-C arrived while the window has the keyboard (SIGINT noted by the layer).
    bool (*take_interrupt)();
    // Readable when a SIGINT arrives (interrupt_wakeup_fd of signals.h).
    int (*interrupt_wakeup_fd)();
};

// The module's one entry. Returns the back end, or nullptr with why in `error` (no display,
// no window).
using MakeWindowBackend = Backend* (*)(const WindowHost* host, std::string* error);
constexpr const char* WINDOW_MODULE = "tm_window.so";
constexpr const char* WINDOW_ENTRY = "tm_make_window_backend";

}  // namespace pc
