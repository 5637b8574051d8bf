// Lines, rectangles, ellipses and flood fill in the current colour.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics_state.h"

namespace pc::gfx {

namespace {

// Screen coordinates from viewport coordinates.
int sx(int x) { return x + state().origin_x; }
int sy(int y) { return y + state().origin_y; }

void fill_span(GraphicsState& s, int y, int x1, int x2) {
    for (int x = x1; x <= x2; ++x) plot_screen(s, x, y, static_cast<uint8_t>(s.colour));
}

// Bresenham in screen coordinates; the style mask runs on from pixel to pixel.
void styled_line(GraphicsState& s, int x1, int y1, int x2, int y2, int& bit) {
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int step_x = x1 < x2 ? 1 : -1, step_y = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (s.style & (0x8000 >> bit)) plot_screen(s, x1, y1, static_cast<uint8_t>(s.colour));
        bit = (bit + 1) & 15;
        if (x1 == x2 && y1 == y2) return;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x1 += step_x; }
        if (e2 <= dx) { err += dx; y1 += step_y; }
    }
}

}  // namespace

void line(int x1, int y1, int x2, int y2) {
    int bit = 0;
    styled_line(state(), sx(x1), sy(y1), sx(x2), sy(y2), bit);
}

void rectangle(bool filled, int x1, int y1, int x2, int y2) {
    GraphicsState& s = state();
    int left = sx(std::min(x1, x2)), right = sx(std::max(x1, x2));
    int top = sy(std::min(y1, y2)), bottom = sy(std::max(y1, y2));
    if (filled) {
        for (int y = top; y <= bottom; ++y) fill_span(s, y, left, right);
        return;
    }
    // Clockwise from the top left corner, each corner drawn once.
    int bit = 0;
    styled_line(s, left, top, right, top, bit);
    if (bottom == top) return;
    styled_line(s, right, top + 1, right, bottom, bit);
    if (left == right) return;
    styled_line(s, right - 1, bottom, left, bottom, bit);
    if (bottom - top > 1) styled_line(s, left, bottom - 1, left, top + 1, bit);
}

void ellipse(bool filled, int x1, int y1, int x2, int y2) {
    GraphicsState& s = state();
    int left = sx(std::min(x1, x2)), right = sx(std::max(x1, x2));
    int top = sy(std::min(y1, y2)), bottom = sy(std::max(y1, y2));
    double cy = (top + bottom) / 2.0;
    double a = (right - left + 1) / 2.0, b = (bottom - top + 1) / 2.0;
    // Horizontal extent of each row where the row comes closest to the centre, so the
    // ellipse touches all four sides of its box; the same number of pixels is cut off on
    // both sides, so the shape stays symmetric.
    int rows = bottom - top + 1;
    std::vector<int> lo(rows), hi(rows);
    for (int i = 0; i < rows; ++i) {
        double dy = std::max(0.0, std::abs(top + i - cy) - 0.5) / b;
        double half = a * std::sqrt(std::max(0.0, 1.0 - dy * dy)) - 0.5;
        int cut = std::clamp(static_cast<int>(std::lround(a - 0.5 - half)), 0, (right - left) / 2);
        lo[i] = left + cut;
        hi[i] = right - cut;
    }
    for (int i = 0; i < rows; ++i) {
        int y = top + i;
        if (filled) {
            fill_span(s, y, lo[i], hi[i]);
            continue;
        }
        // Each row runs out to its neighbours' edges, so the outline stays 8-connected;
        // the first and last rows are drawn whole.
        int reach_lo = lo[i], reach_hi = hi[i];
        for (int n : {i - 1, i + 1}) {
            if (n < 0 || n >= rows) {
                reach_lo = hi[i];
                reach_hi = lo[i];
                break;
            }
            reach_lo = std::max(reach_lo, lo[n] - 1);
            reach_hi = std::min(reach_hi, hi[n] + 1);
        }
        fill_span(s, y, lo[i], std::max(lo[i], std::min(reach_lo, hi[i])));
        fill_span(s, y, std::min(hi[i], std::max(reach_hi, lo[i])), hi[i]);
    }
}

void flood_fill(int x, int y, int border) {
    GraphicsState& s = state();
    x = sx(x);
    y = sy(y);
    auto inside = [&](int px, int py) {
        return px >= s.clip_x1 && px <= s.clip_x2 && py >= s.clip_y1 && py <= s.clip_y2;
    };
    if (!inside(x, y)) return;
    const uint8_t stop = static_cast<uint8_t>(border & (COLOURS - 1));
    const uint8_t paint = static_cast<uint8_t>(s.colour);
    std::vector<bool> done(WIDTH * HEIGHT, false);
    auto open = [&](int px, int py) {
        return inside(px, py) && !done[py * WIDTH + px] && s.pixels[py * WIDTH + px] != stop;
    };
    // Scan-line fill: each seed fills its whole run and seeds the rows above and below.
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        auto [px, py] = seeds.back();
        seeds.pop_back();
        if (!open(px, py)) continue;
        int l = px, r = px;
        while (open(l - 1, py)) --l;
        while (open(r + 1, py)) ++r;
        for (int i = l; i <= r; ++i) {
            done[py * WIDTH + i] = true;
            s.pixels[py * WIDTH + i] = paint;
        }
        for (int ny : {py - 1, py + 1})
            for (int i = l; i <= r; ++i)
                if (open(i, ny) && (i == l || !open(i - 1, ny))) seeds.emplace_back(i, ny);
    }
}

}  // namespace pc::gfx
