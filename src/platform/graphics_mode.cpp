// Switching between the text screen and the 640 x 480 mode.
#include "platform/backend.h"
#include "platform/graphics_state.h"
#include "platform/pc.h"

namespace pc::gfx {

bool set_graphics_mode() {
    GraphicsState& s = state();
    if (!mode_on()) {
        if (!backend().graphics_available()) return false;
        s.text_mode = bios_mode();
        note_graphics_mode(true);
    }
    reset_mode_state();
    refresh();
    return true;
}

void set_text_mode() { pc::set_text_mode(mode_on() ? state().text_mode : bios_mode()); }

// The BIOS mode is the one record of the mode: a text mode set from elsewhere (the exit hook)
// ends the graphics mode too.
bool mode_on() { return bios_mode() == 0x12; }

VideoConfig video_config() {
    int text_mode = mode_on() ? state().text_mode : bios_mode();
    return {WIDTH, HEIGHT, TEXT_COLS, TEXT_ROWS, text_mode == 7 ? Monitor::mono : Monitor::colour};
}

}  // namespace pc::gfx
