/*
 * Turns the machine's display state into an RGB frame, from the framebuffer when graphics mode is
 * on and from the text cells otherwise. A cell's high byte selects colours and blink, its low byte
 * a glyph, and the cursor is painted last, over the finished characters. The blink test and the
 * state snapshot let a caller skip needless drawing, so anything new that affects the picture has
 * to reach them too.
 */
#include "platform/screen_image.h"

#include <array>

#include "platform/graphics.h"
#include "platform/pc.h"
#include "platform/rom_font.h"

namespace pc {

namespace {

constexpr int CELL_W = 8, CELL_H = 16;

constexpr std::array<uint32_t, 16> text_colours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct CellColours { uint32_t fg, bg; bool blink; };

// Bit 7 is blink, which leaves three bits for the background: 0x9F in colour is white on blue,
// blinking.
CellColours colours_of(uint8_t attr, bool mono) {
    bool blink = attr & 0x80;
    if (!mono) return {text_colours[attr & 0x0F], text_colours[(attr >> 4) & 0x07], blink};
    // A monochrome monitor knows normal, bright and inverse.
    bool inverse = (attr & 0x70) == 0x70 && (attr & 0x07) == 0;
    uint32_t ink = (attr & 0x08) ? 0xFFFFFF : 0xAAAAAA;
    if (inverse) return {0x000000, 0xAAAAAA, blink};
    // Without foreground bits the ink is black on black, so 0x00 and 0x08 show nothing, while 0x01
    // to 0x07 look alike.
    return {(attr & 0x07) ? ink : 0x000000, 0x000000, blink};
}

Frame render_text(bool blink_on) {
    Frame f{TEXT_COLS * CELL_W, TEXT_ROWS * CELL_H, {}};
    f.rgb.resize(static_cast<std::size_t>(f.width) * f.height);
    const bool mono = bios_mode() == 7;
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (int col = 0; col < TEXT_COLS; ++col) {
            uint16_t word = shown_cell(row, col);
            CellColours c = colours_of(static_cast<uint8_t>(word >> 8), mono);
            const uint8_t* glyph = rom_font[word & 0xFF];
            bool hide = c.blink && !blink_on;
            for (int y = 0; y < CELL_H; ++y)
                for (int x = 0; x < CELL_W; ++x) {
                    bool ink = !hide && (glyph[y] & (0x80 >> x));
                    f.rgb[(row * CELL_H + y) * f.width + col * CELL_W + x] = ink ? c.fg : c.bg;
                }
        }
    // The cursor: scan lines start..end of an 8-line (14 on monochrome) cell, scaled to 16.
    uint16_t shape = cursor_shape();
    int start = (shape >> 8) & 0x1F, end = shape & 0x1F;
    if (blink_on && !(shape & 0x2000) && start <= end) {
        int lines = mono ? 14 : 8, row, col;
        get_cursor(row, col);
        CellColours c = colours_of(static_cast<uint8_t>(cell(row * TEXT_COLS + col) >> 8), mono);
        // Shape 0x0607 on an 8-line cell fills pixel rows 12 to 15. The end line can be as high as
        // 31, so the bound keeps the cursor inside its own cell.
        for (int y = start * CELL_H / lines; y < std::min(CELL_H, (end + 1) * CELL_H / lines); ++y)
            for (int x = 0; x < CELL_W; ++x)
                f.rgb[(row * CELL_H + y) * f.width + col * CELL_W + x] = c.fg;
    }
    return f;
}

Frame render_graphics() {
    Frame f{gfx::WIDTH, gfx::HEIGHT, {}};
    std::array<uint32_t, gfx::COLOURS> rgb;
    for (int i = 0; i < gfx::COLOURS; ++i) rgb[i] = gfx::display_rgb(i);
    const uint8_t* fb = gfx::framebuffer();
    f.rgb.resize(static_cast<std::size_t>(f.width) * f.height);
    // The mask keeps the palette index within 0 to 15 whatever the byte's upper bits hold.
    for (std::size_t i = 0; i < f.rgb.size(); ++i) f.rgb[i] = rgb[fb[i] & 0x0F];
    return f;
}

}  // namespace

bool picture_blinks() {
    if (gfx::mode_on()) return false;
    const uint16_t shape = cursor_shape();
    // This has to stay the same condition as the one under which render_text draws the cursor: bit
    // 0x2000 clear and the start line not after the end line.
    if (!(shape & 0x2000) && ((shape >> 8) & 0x1F) <= (shape & 0x1F)) return true;
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (int col = 0; col < TEXT_COLS; ++col)
            if (shown_cell(row, col) & 0x8000) return true;
    return false;
}

namespace {

// Copies the value's raw bytes, so T must be trivially copyable and free of padding for equal
// values to give equal bytes.
template <typename T>
void append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

void picture_state(std::string& out) {
    out.clear();
    append(out, gfx::mode_on());
    if (gfx::mode_on()) {
        for (int i = 0; i < gfx::COLOURS; ++i) append(out, gfx::display_rgb(i));
        out.append(reinterpret_cast<const char*>(gfx::framebuffer()), static_cast<std::size_t>(gfx::WIDTH) * gfx::HEIGHT);
        return;
    }
    int row = 0, col = 0;
    get_cursor(row, col);
    append(out, bios_mode());
    append(out, cursor_shape());
    append(out, row);
    append(out, col);
    for (int r = 0; r < TEXT_ROWS; ++r)
        for (int c = 0; c < TEXT_COLS; ++c) append(out, shown_cell(r, c));
}

Frame render_screen(bool blink_on) { return gfx::mode_on() ? render_graphics() : render_text(blink_on); }

}  // namespace pc
