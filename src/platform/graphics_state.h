// State of the graphics adapter, shared by the graphics*.cpp files only.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics.h"

namespace pc::gfx {

struct GraphicsState {
    int text_mode = 3;  // the mode to return to
    std::array<uint8_t, WIDTH * HEIGHT> pixels{};
    std::array<uint32_t, COLOURS> palette{};
    int colour = 15;
    int text_colour = 15;
    uint16_t style = SOLID;
    int clip_x1 = 0, clip_y1 = 0, clip_x2 = WIDTH - 1, clip_y2 = HEIGHT - 1;  // screen pixels
    int origin_x = 0, origin_y = 0;
    int text_row = 1, text_col = 1;  // 1-based
};

GraphicsState& state();
// Resets what a mode set resets (pixels, palette, colours, style, viewport, text position).
void reset_mode_state();

// Writes a palette index at a screen pixel when it lies inside the clip region.
inline void plot_screen(GraphicsState& s, int x, int y, uint8_t value) {
    if (x >= s.clip_x1 && x <= s.clip_x2 && y >= s.clip_y1 && y <= s.clip_y2)
        s.pixels[y * WIDTH + x] = value;
}

}  // namespace pc::gfx
