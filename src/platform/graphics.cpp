// Framebuffer, palette, colours and viewport of the graphics adapter.
#include <algorithm>

#include "platform/graphics_state.h"

namespace pc::gfx {

namespace {

GraphicsState g_state;

// The standard EGA colours in palette order, 0x00BBGGRR with 6-bit components.
constexpr std::array<uint32_t, COLOURS> standard_palette = {
    0x000000, 0x2A0000, 0x002A00, 0x2A2A00, 0x00002A, 0x2A002A, 0x00152A, 0x2A2A2A,
    0x151515, 0x3F1515, 0x153F15, 0x3F3F15, 0x15153F, 0x3F153F, 0x153F3F, 0x3F3F3F};

// Keeps the low four bits, so every int gives a valid index without a range check: 17 becomes 1
// and -1 becomes 15. This works only while COLOURS is a power of two.
int colour_index(int index) { return index & (COLOURS - 1); }

}  // namespace

GraphicsState& state() { return g_state; }

// Leaves text_mode alone: set_graphics_mode records the mode to return to before it calls this.
void reset_mode_state() {
    GraphicsState& s = g_state;
    s.pixels.fill(0);
    s.palette = standard_palette;
    s.colour = 15;
    s.text_colour = 15;
    s.style = SOLID;
    reset_viewport();
    s.text_row = s.text_col = 1;
}

void reset() {
    // A fresh GraphicsState has an all-zero palette, so reset_mode_state must follow to load the
    // standard colours.
    g_state = GraphicsState{};
    reset_mode_state();
}

void set_palette(int index, uint32_t bbggrr) {
    // The mask drops the top two bits of each component; display_rgb relies on 6-bit values.
    g_state.palette[colour_index(index)] = bbggrr & 0x3F3F3F;
}
uint32_t palette(int index) { return g_state.palette[colour_index(index)]; }
void set_bk_color(uint32_t bbggrr) { set_palette(0, bbggrr); }

uint32_t display_rgb(int index) {
    uint32_t v = palette(index);
    // 6 bits to 8: repeat the top bits so that 0x3F becomes 0xFF.
    auto widen = [](uint32_t c) { return (c << 2) | (c >> 4); };
    // Red sits in the low byte here but in the high byte of the result: 0x00152A gives r 0xAA, g
    // 0x55, b 0, so 0xAA5500.
    uint32_t r = widen(v & 0x3F), g = widen((v >> 8) & 0x3F), b = widen((v >> 16) & 0x3F);
    return r << 16 | g << 8 | b;
}

void set_color(int index) { g_state.colour = colour_index(index); }
int color() { return g_state.colour; }
void set_text_color(int index) { g_state.text_colour = colour_index(index); }
int text_color() { return g_state.text_colour; }
void set_line_style(uint16_t mask) { g_state.style = mask; }
uint16_t line_style() { return g_state.style; }

void set_viewport(int x1, int y1, int x2, int y2) {
    GraphicsState& s = g_state;
    // The origin is the first corner as given, even when it is off the screen or the corners are
    // swapped; only the clip region is sorted and cut.
    s.origin_x = x1;
    s.origin_y = y1;
    // Only the part on the screen; a region wholly off it clips everything (x1 > x2).
    s.clip_x1 = std::max(std::min(x1, x2), 0);
    s.clip_x2 = std::min(std::max(x1, x2), WIDTH - 1);
    s.clip_y1 = std::max(std::min(y1, y2), 0);
    s.clip_y2 = std::min(std::max(y1, y2), HEIGHT - 1);
}

void reset_viewport() { set_viewport(0, 0, WIDTH - 1, HEIGHT - 1); }

void clear_viewport() {
    GraphicsState& s = g_state;
    // An empty x range has no valid start or length for the fill; an empty y range needs no test
    // because the loop then never runs.
    if (s.clip_x1 > s.clip_x2) return;
    for (int y = s.clip_y1; y <= s.clip_y2; ++y)
        std::fill_n(&s.pixels[y * WIDTH + s.clip_x1], s.clip_x2 - s.clip_x1 + 1, 0);
}

void clear_screen() {
    reset_viewport();
    g_state.pixels.fill(0);
}

void set_pixel(int x, int y) {
    plot_screen(g_state, x + g_state.origin_x, y + g_state.origin_y,
                static_cast<uint8_t>(g_state.colour));
}

int pixel(int x, int y) {
    // Takes screen coordinates and ignores origin and clip region, unlike set_pixel.
    if (x < 0 || x >= WIDTH || y < 0 || y >= HEIGHT) return -1;
    return g_state.pixels[y * WIDTH + x];
}

const uint8_t* framebuffer() { return g_state.pixels.data(); }

}  // namespace pc::gfx
