// Switching between the text screen and the 640 x 480 mode.
#include "platform/backend.h"
#include "platform/graphics_state.h"
#include "platform/pc.h"

namespace pc::gfx {

bool set_graphics_mode() {
    GraphicsState& s = state();
    if (!s.on) {
        if (!backend().graphics_available()) return false;
        s.text_mode = bios_mode();
        s.on = true;
    }
    reset_mode_state();
    refresh();
    return true;
}

void set_text_mode() {
    GraphicsState& s = state();
    if (s.on) {
        s.on = false;
        pc::set_text_mode(s.text_mode);
    } else {
        pc::set_text_mode(bios_mode());
    }
}

VideoConfig video_config() {
    int text_mode = state().on ? state().text_mode : bios_mode();
    return {WIDTH, HEIGHT, TEXT_COLS, TEXT_ROWS, text_mode == 7 ? Monitor::mono : Monitor::colour};
}

}  // namespace pc::gfx
