// Rectangles and ellipses through cell centres, lines, the word-shape outlines of the
// optical help, revealed text and the font test screen.
#include <cstring>

#include "graphics/graf_bib.h"
#include "platform/pc.h"
#include "toolkit/input.h"

namespace gr {

namespace gfx = pc::gfx;

namespace {

// Sets colour and line style for one drawing and puts the previous ones back afterwards.
class PenScope {
public:
    // The initialisers read the old colour and style before the body replaces them.
    PenScope(int colour, uint16_t style) : colour_(gfx::color()), style_(gfx::line_style()) {
        gfx::set_color(colour);
        gfx::set_line_style(style);
    }
    ~PenScope() {
        gfx::set_color(colour_);
        gfx::set_line_style(style_);
    }
    // A copy would put the old pen back a second time, possibly in the middle of another drawing.
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    int colour_;
    uint16_t style_;
};

struct Box { int x1, y1, x2, y2; };

// The rectangle through the centres of two cells, or false when one lies off the grid.
bool centre_box(int r1, int c1, int r2, int c2, Box& box) {
    const FontGrid& grid = g_grid();
    if (!g_cell_corner(r1, c1, box.x1, box.y1) || !g_cell_corner(r2, c2, box.x2, box.y2))
        return false;
    // Moves both corners by half a cell: with cells of 8 x 16, cell (0, 0) gives the point (4, 8).
    box.x1 += grid.width / 2;
    box.x2 += grid.width / 2;
    box.y1 += grid.height / 2;
    box.y2 += grid.height / 2;
    return true;
}

// Sorts a character by its outline: 'u' reaches below the line, 'o' is tall, 'm' is neither, and 0
// for a blank means no box. The codes from 0x8E on are Ä, Ö, Ü and ß in code page 437; the small
// umlauts end up as 'm'.
char height_class(unsigned char ch) {
    // strchr also finds the terminating zero, so the test of ch keeps a zero byte from matching.
    if (std::strchr("gjpqy", ch) && ch) return 'u';
    bool upper = (ch >= 'A' && ch <= 'Z') || ch == 0x8E || ch == 0x99 || ch == 0x9A || ch == 0xE1;
    if (upper || (std::strchr("bdfhklt", ch) && ch)) return 'o';
    if (ch == ' ') return 0;
    return 'm';
}

void wait_key() {
    pc::refresh();
    pc::key_read_word();
}

}  // namespace

// The corners are cell centres, so neighbouring rectangles can share an edge. Nothing is drawn
// when either cell lies off the grid.
void g_rect(int r1, int c1, int r2, int c2, int colour, int filled, uint16_t style) {
    g_guard();
    PenScope pen(colour, style);
    Box b;
    if (centre_box(r1, c1, r2, c2, b)) gfx::rectangle(filled != 0, b.x1, b.y1, b.x2, b.y2);
}

void g_ellipse(int r1, int c1, int r2, int c2, int colour, int filled, uint16_t style) {
    g_guard();
    PenScope pen(colour, style);
    Box b;
    if (centre_box(r1, c1, r2, c2, b)) gfx::ellipse(filled != 0, b.x1, b.y1, b.x2, b.y2);
}

// Takes pixel coordinates, not grid cells, with y before x; the adapter wants x first.
void g_line(int y1, int x1, int y2, int x2, int colour, uint16_t style) {
    g_guard();
    PenScope pen(colour, style);
    gfx::line(x1, y1, x2, y2);
}

// Draws with the current colour and line style. For height 16, upper is 4 and lower is 3: 'o' runs
// from y to y + 13, 'm' from y + 4 to y + 13 and 'u' from y + 4 to y + 16.
void g_shape_box(int row, int col, char kind) {
    const FontGrid& grid = g_grid();
    int x, y;
    if (!g_cell_corner(row, col, x, y)) return;
    const int h = grid.height;
    const int upper = static_cast<int>(0.3 * h), lower = static_cast<int>(0.2 * h);
    int top = kind == 'o' ? y : y + upper;
    int bottom = kind == 'u' ? y + h : y + h - lower;
    gfx::rectangle(false, x, top, x + grid.width, bottom);
}

void g_shape_help(const char* word, int row, int col) {
    // A blank draws nothing but still takes its column, so the boxes stay aligned with the
    // letters.
    for (int i = 0; word[i]; ++i)
        if (char kind = height_class(static_cast<unsigned char>(word[i]))) g_shape_box(row, col + i, kind);
}

// Uncovers each letter from left to right. Text that runs off the grid is cut there, and the key
// is awaited all the same.
void g_reveal_text(const char* text, int row, int col, long delay_ms) {
    const FontGrid& grid = g_grid();
    for (int i = 0; text[i]; ++i) {
        int x, y;
        if (!g_cell_corner(row, col + i, x, y)) break;
        for (int s = 1; s < grid.width; s += 2) {
            // The whole glyph is drawn again in each step because the previous step cleared its
            // right part. At width 8 the clearing starts at x + 1, x + 3, x + 5 and x + 7 in turn.
            g_put_glyph(row, col + i, static_cast<unsigned char>(text[i]));
            gfx::set_viewport(x + s, y, x + grid.width, y + grid.height);
            gfx::clear_viewport();
            gfx::reset_viewport();
            tk::m_delay(static_cast<int32_t>(delay_ms));
        }
    }
    wait_key();
}

void g_font_test() {
    gfx::clear_screen();
    gfx::set_bk_color(0x000000);
    g_put_text(1, 1, "ABCdXYZÄÖÜß");
    wait_key();
    for (uint32_t c = 0; c < 0x2A2A2A; ++c) gfx::set_bk_color(c);
    pc::beep();
    wait_key();
    const FontGrid& grid = g_grid();
    int x, y;
    if (!g_cell_corner(1, 1, x, y)) return;
    // The colour must be read before the first rectangle covers this pixel; the second rectangle
    // is filled with it.
    int before = gfx::pixel(x + grid.width, y + grid.height);
    PenScope pen(1, gfx::SOLID);
    gfx::rectangle(true, x, y, x + grid.width, y + grid.height);
    tk::m_wait_input(0);
    // This colour is temporary too: pen puts back the one from before the test on return.
    gfx::set_color(before);
    gfx::rectangle(true, x, y, x + grid.width, y + grid.height);
    wait_key();
}

}  // namespace gr
