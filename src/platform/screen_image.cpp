#include "platform/screen_image.h"

#include <algorithm>
#include <array>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/graphics.h"
#include "platform/pc.h"
#include "platform/rom_font.h"

namespace pc {

namespace {

constexpr int CELL_W = 8, CELL_H = 16;
constexpr int TEXT_W = TEXT_COLS * CELL_W, TEXT_H = TEXT_ROWS * CELL_H;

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

// The 8 pixels of a glyph row: fg where its bit is set, else bg.
void glyph_row(uint8_t bits, uint32_t fg, uint32_t bg, uint32_t* px) {
#ifdef __SSE2__
    const __m128i b = _mm_set1_epi32(bits), ink = _mm_set1_epi32(static_cast<int>(fg)),
                  paper = _mm_set1_epi32(static_cast<int>(bg));
    const auto four = [&](__m128i masks) {
        const __m128i set = _mm_cmpeq_epi32(_mm_and_si128(b, masks), masks);
        return _mm_or_si128(_mm_and_si128(set, ink), _mm_andnot_si128(set, paper));
    };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px), four(_mm_set_epi32(0x10, 0x20, 0x40, 0x80)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px + 4), four(_mm_set_epi32(0x01, 0x02, 0x04, 0x08)));
#else
    for (int x = 0; x < CELL_W; ++x) px[x] = (bits & (0x80 >> x)) ? fg : bg;
#endif
}

bool cursor_visible(uint16_t shape) { return !(shape & 0x2000) && ((shape >> 8) & 0x1F) <= (shape & 0x1F); }

// What a picture is made of, compared field by field (int32 fields: no padding bytes).
// Text: this header, then the shown cells row by row. Graphics: the palette, then the
// framebuffer.
struct TextHeader {
    int32_t graphics, mode, shape, row, col;
    int32_t cursor_cell;  // the page's cell under the cursor: its colour draws the cursor
};
struct GraphicsHeader {
    int32_t graphics;
    uint32_t palette[gfx::COLOURS];
};

void read_state(const std::string& state, TextHeader& h) { std::memcpy(&h, state.data(), sizeof h); }
void read_state(const std::string& state, GraphicsHeader& h) { std::memcpy(&h, state.data(), sizeof h); }

void text_state(std::string& out) {
    TextHeader h{};
    h.graphics = 0;
    h.mode = bios_mode();
    h.shape = cursor_shape();
    get_cursor(h.row, h.col);
    h.cursor_cell = cell(h.row * TEXT_COLS + h.col);
    out.resize(sizeof h + sizeof(uint16_t) * TEXT_ROWS * TEXT_COLS);
    std::memcpy(out.data(), &h, sizeof h);
    auto* cells = reinterpret_cast<uint16_t*>(out.data() + sizeof h);
    if (text_columns() == TEXT_COLS) {
        for (int i = 0; i < TEXT_CELLS; ++i) *cells++ = cell(i);
        return;
    }
    for (int r = 0; r < TEXT_ROWS; ++r)
        for (int c = 0; c < TEXT_COLS; ++c) *cells++ = shown_cell(r, c);
}

void graphics_state(std::string& out) {
    GraphicsHeader h{};
    h.graphics = 1;
    for (int i = 0; i < gfx::COLOURS; ++i) h.palette[i] = gfx::display_rgb(i);
    const std::size_t pixels = static_cast<std::size_t>(gfx::WIDTH) * gfx::HEIGHT;
    out.resize(sizeof h + pixels);
    std::memcpy(out.data(), &h, sizeof h);
    std::memcpy(out.data() + sizeof h, gfx::framebuffer(), pixels);
}

uint16_t state_cell(const std::string& state, int row, int col) {
    uint16_t word = 0;
    std::memcpy(&word, state.data() + sizeof(TextHeader) + sizeof word * (row * TEXT_COLS + col), sizeof word);
    return word;
}

// Cells col0..col1-1 of a text row, and the cursor where it lies among them.
void render_cells(Frame& f, const TextHeader& h, const std::string& state, bool blink_on, int row, int col0, int col1) {
    const bool mono = h.mode == 7;
    for (int col = col0; col < col1; ++col) {
        const uint16_t word = state_cell(state, row, col);
        const CellColours c = colours_of(static_cast<uint8_t>(word >> 8), mono);
        const uint8_t* glyph = rom_font[word & 0xFF];
        const bool hide = c.blink && !blink_on;
        uint32_t* px = f.rgb.data() + static_cast<std::size_t>(row * CELL_H) * f.width + col * CELL_W;
        for (int y = 0; y < CELL_H; ++y, px += f.width) glyph_row(hide ? 0 : glyph[y], c.fg, c.bg, px);
    }
    // The cursor: scan lines start..end of an 8-line (14 on monochrome) cell, scaled to 16.
    if (!blink_on || !cursor_visible(static_cast<uint16_t>(h.shape)) || h.row != row || h.col < col0 || h.col >= col1) return;
    const int start = (h.shape >> 8) & 0x1F, end = h.shape & 0x1F, lines = mono ? 14 : 8;
    const CellColours c = colours_of(static_cast<uint8_t>(h.cursor_cell >> 8), mono);
    for (int y = start * CELL_H / lines; y < std::min(CELL_H, (end + 1) * CELL_H / lines); ++y)
        std::fill_n(f.rgb.data() + static_cast<std::size_t>(row * CELL_H + y) * f.width + h.col * CELL_W, CELL_W, c.fg);
}

// What a text row must have drawn again since the last picture: its cells that changed, and
// those that look different in the new blink phase or with the cursor moved.
struct RowChange {
    const std::string &before, &now;
    const TextHeader &was, &is;
    bool blink_changed, cursor_shows, cursor_changed;

    // The columns first..last; false when nothing changed.
    bool columns(int row, int& first, int& last) const {
        first = TEXT_COLS, last = -1;
        for (int col = 0; col < TEXT_COLS; ++col) {
            const uint16_t word = state_cell(now, row, col);
            const bool cursor_here = cursor_shows && ((is.row == row && is.col == col) || (was.row == row && was.col == col));
            if (word != state_cell(before, row, col) || (blink_changed && (word & 0x8000)) ||
                ((blink_changed || cursor_changed) && cursor_here)) {
                first = std::min(first, col);
                last = col;
            }
        }
        return last >= 0;
    }
};

void render_text_changes(Picture& p, bool blink_on, bool whole, std::vector<PictureRect>& changed) {
    TextHeader was{}, is{};
    read_state(p.next_state, is);
    if (!whole) read_state(p.state, was);
    // A cursor hidden before and now changes nothing on the picture.
    const bool cursor_shows = cursor_visible(static_cast<uint16_t>(was.shape)) || cursor_visible(static_cast<uint16_t>(is.shape));
    const RowChange change{p.state, p.next_state, was, is, blink_on != p.blink_on, cursor_shows,
                           was.shape != is.shape || was.row != is.row || was.col != is.col || was.cursor_cell != is.cursor_cell};
    for (int row = 0; row < TEXT_ROWS; ++row) {
        int first = 0, last = TEXT_COLS - 1;
        if (!whole && !change.columns(row, first, last)) continue;
        render_cells(p.frame, is, p.next_state, blink_on, row, first, last + 1);
        changed.push_back({first * CELL_W, row * CELL_H, (last + 1 - first) * CELL_W, CELL_H});
    }
}

// Pixels x0..x1-1 of a framebuffer row through the palette.
void render_pixels(Frame& f, const GraphicsHeader& h, const std::string& state, int y, int x0, int x1) {
    const auto* fb = reinterpret_cast<const uint8_t*>(state.data() + sizeof h) + static_cast<std::size_t>(y) * f.width;
    uint32_t* px = f.rgb.data() + static_cast<std::size_t>(y) * f.width;
    for (int x = x0; x < x1; ++x) px[x] = h.palette[fb[x] & 0x0F];
}

// Changed rows that follow one another make one band, as wide as their changes together.
void render_graphics_changes(Picture& p, bool whole, std::vector<PictureRect>& changed) {
    GraphicsHeader is{};
    read_state(p.next_state, is);
    const auto* now = reinterpret_cast<const uint8_t*>(p.next_state.data() + sizeof is);
    const auto* before = whole ? nullptr : reinterpret_cast<const uint8_t*>(p.state.data() + sizeof is);
    PictureRect band{};
    int band_x1 = 0;
    for (int y = 0; y <= gfx::HEIGHT; ++y) {
        int x0 = 0, x1 = 0;  // the row's changed columns x0..x1-1
        if (y < gfx::HEIGHT) {
            const uint8_t* a = now + static_cast<std::size_t>(y) * gfx::WIDTH;
            const uint8_t* b = before ? before + static_cast<std::size_t>(y) * gfx::WIDTH : nullptr;
            x1 = gfx::WIDTH;
            if (b != nullptr) {
                while (x0 < x1 && a[x0] == b[x0]) ++x0;
                while (x1 > x0 && a[x1 - 1] == b[x1 - 1]) --x1;
            }
        }
        if (x0 < x1) {
            render_pixels(p.frame, is, p.next_state, y, x0, x1);
            if (band.h == 0) {
                band = {x0, y, 0, 0};
                band_x1 = x1;
            }
            band.x = std::min(band.x, x0);
            band_x1 = std::max(band_x1, x1);
            ++band.h;
            continue;
        }
        if (band.h > 0) {
            band.w = band_x1 - band.x;
            changed.push_back(band);
            band = {};
        }
    }
}

}  // namespace

bool picture_blinks() {
    if (gfx::mode_on()) return false;
    if (cursor_visible(cursor_shape())) return true;
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (int col = 0; col < TEXT_COLS; ++col)
            if (shown_cell(row, col) & 0x8000) return true;
    return false;
}

void render_changes(Picture& p, bool blink_on, std::vector<PictureRect>& changed) {
    changed.clear();
    const bool graphics = gfx::mode_on();
    if (graphics) graphics_state(p.next_state);
    else text_state(p.next_state);
    const int width = graphics ? gfx::WIDTH : TEXT_W, height = graphics ? gfx::HEIGHT : TEXT_H;
    // A new mode, size or palette: every pixel again.
    const std::size_t header = graphics ? sizeof(GraphicsHeader) : sizeof(TextHeader);
    bool whole = p.frame.width != width || p.frame.height != height || p.state.size() != p.next_state.size() ||
                 std::memcmp(p.state.data(), p.next_state.data(), graphics ? header : sizeof(int32_t) * 2) != 0;
    if (whole) {
        p.frame.width = width;
        p.frame.height = height;
        p.frame.rgb.assign(static_cast<std::size_t>(width) * height, 0);
    }
    if (graphics) render_graphics_changes(p, whole, changed);
    else render_text_changes(p, blink_on, whole, changed);
    std::swap(p.state, p.next_state);
    p.blink_on = blink_on;
}

Frame render_screen(bool blink_on) {
    Picture picture;
    std::vector<PictureRect> changed;
    render_changes(picture, blink_on, changed);
    return std::move(picture.frame);
}

}  // namespace pc
