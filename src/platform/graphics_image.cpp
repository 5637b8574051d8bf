// Pictures: size, capture and put in the u16 width, u16 height, one byte per pixel form.
#include <algorithm>

#include "platform/graphics_state.h"

namespace pc::gfx {

namespace {

constexpr long HEADER = 4;

uint16_t read_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void write_u16(uint8_t* p, int v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

long image_size(int x1, int y1, int x2, int y2) {
    // Both corners belong to the picture: (0, 0) to (9, 4) is 10 by 5 pixels, so 4 + 50 = 54
    // bytes.
    long w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
    return HEADER + w * h;
}

// The buffer must hold image_size bytes for the same corners; nothing here checks its length.
void get_image(int x1, int y1, int x2, int y2, uint8_t* picture) {
    const GraphicsState& s = state();
    int left = std::min(x1, x2) + s.origin_x, top = std::min(y1, y2) + s.origin_y;
    int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
    write_u16(picture, w);
    write_u16(picture + 2, h);
    // Reading goes through pixel(), which knows only the screen edges, so pixels outside the
    // viewport but on the screen are captured too.
    uint8_t* out = picture + HEADER;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) *out++ = static_cast<uint8_t>(std::max(0, pixel(x, y)));
}

void put_image(int x, int y, const uint8_t* picture, PutMode mode) {
    GraphicsState& s = state();
    int w = read_u16(picture), h = read_u16(picture + 2);
    const uint8_t* in = picture + HEADER;
    int left = x + s.origin_x, top = y + s.origin_y;
    for (int row = 0; row < h; ++row) {
        int py = top + row;
        for (int col = 0; col < w; ++col) {
            int px = left + col;
            // Each source byte is found from row and col, so pixels skipped by the clip test don't
            // shift the ones after them.
            uint8_t v = in[row * w + col] & (COLOURS - 1);
            if (px < s.clip_x1 || px > s.clip_x2 || py < s.clip_y1 || py > s.clip_y2) continue;
            uint8_t& dst = s.pixels[py * WIDTH + px];
            switch (mode) {
            case PutMode::pset: dst = v; break;
            // Flips all four index bits: 5 becomes 10, 0 becomes 15.
            case PutMode::preset: dst = v ^ (COLOURS - 1); break;
            // Putting the same picture twice at the same place restores the screen.
            case PutMode::xor_: dst = dst ^ v; break;
            }
        }
    }
}

}  // namespace pc::gfx
