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

// A part of the picture, in its pixels.
struct PictureRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A picture kept up to date by render_changes: the frame and what it was rendered from.
struct Picture {
    Frame frame;
    std::string state, next_state;  // next_state: room for the comparison, reused
    bool blink_on = true;
};

// blink_on: the phase of blinking characters and of the cursor (shown when true).
Frame render_screen(bool blink_on);
// Renders into picture what changed since it was last rendered (all of it the first time and
// after a change of mode, size or palette) and lists the changed parts in changed, top to
// bottom (empty: the picture is the same). A text row is listed with the columns that changed,
// a graphics band with the columns of all its changed rows.
void render_changes(Picture& picture, bool blink_on, std::vector<PictureRect>& changed);
// Whether the two blink phases differ: a visible text cursor or a blinking character.
bool picture_blinks();

}  // namespace pc
