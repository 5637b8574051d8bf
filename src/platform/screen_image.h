// The picture a monitor would show: the text page with its colours, blink and cursor, or the
// 640 x 480 framebuffer through the palette. Used by the window back end and for screenshots (tools/screen_png.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct Frame {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0x00RRGGBB, row by row
};

// blink_on: the phase of blinking characters and of the cursor (shown when true).
Frame render_screen(bool blink_on);
// Whether the two blink phases differ: a visible text cursor or a blinking character.
bool picture_blinks();
// What the picture is made of (mode, page, cursor; framebuffer and palette in graphics), in
// out: equal states give equal pictures in the same blink phase, at a fraction of the cost.
void picture_state(std::string& out);

}  // namespace pc
