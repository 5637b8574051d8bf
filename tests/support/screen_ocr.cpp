/*
 * Turns pixels of the graphics screen back into characters by comparing cells with known pictures.
 * glyph_text tries the glyph pictures of the font in gr::graf.current_font, rom_text_row the bits
 * of pc::rom_font; both take the first match and put the caller's unknown character where nothing
 * fits. graphics_for_print joins both readings into one UTF-8 text. shown_word works through the
 * shared current_font: it sets one font after another, reads the same place in the grid, and puts
 * the old value back at the end.
 */
#include "screen_ocr.h"

#include <vector>

#include "graphics/glyph_slots.h"
#include "graphics/graf_bib.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/rom_font.h"

namespace th {

namespace gfx = pc::gfx;

std::string glyph_text(int row, int col, int count, char unknown) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        int x, y;
        char found = unknown;
        bool matched = false;
        if (gr::g_cell_corner(row, col + i, x, y)) {
            // The cell's own columns: its last one is the first of the next cell.
            for (std::size_t slot = 0; slot < gr::glyph_slots.size() && !matched; ++slot) {
                const std::vector<uint8_t>& pic = gr::graf.glyph_table[gr::graf.current_font][slot];
                // A picture starts with its width and height, low byte first (bytes 44 and 1 give
                // 300); one byte a pixel follows, row by row.
                const int w = pic[0] | pic[1] << 8, h = pic[2] | pic[3] << 8;
                bool same = true;
                for (int py = 0; py < h && same; ++py)
                    for (int px = 0; px < w - 1 && same; ++px)
                        same = gfx::pixel(x + px, y + py) == pic[4 + py * w + px];
                if (same) {
                    found = gr::glyph_slots[slot];
                    matched = true;
                }
            }
        }
        out += found;
    }
    return out;
}

std::string rom_text_row(int row, char unknown) {
    std::string out;
    for (int col = 0; col < gfx::TEXT_COLS; ++col) {
        char found = unknown;
        bool matched = false;
        for (int k = 0; k < 256 && !matched; ++k) {
            const int ch = (k + ' ') & 0xFF;  // a blank cell reads as ' ', not as 0
            bool same = true;
            for (int y = 0; y < gfx::CHAR_H && same; ++y)
                for (int x = 0; x < gfx::CHAR_W && same; ++x) {
                    // Any nonzero colour counts as ink, so text matches whatever its colour, as
                    // long as its background is 0.
                    bool ink = gfx::pixel(col * 8 + x, row * 16 + y) != 0;
                    same = ink == ((pc::rom_font[ch][y] & (0x80 >> x)) != 0);
                }
            if (same) {
                found = static_cast<char>(ch);
                matched = true;
            }
        }
        out += found;
    }
    return out;
}

namespace {

std::string printable(std::string row) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return pc::cp437_glyphs_to_utf8(row);
}

}  // namespace

std::string graphics_for_print() {
    const gr::FontGrid& grid = gr::g_grid();
    std::string s = "glyph grid, font " + std::to_string(gr::graf.current_font) + ":\n";
    for (int r = 0; r < grid.rows; ++r) s += printable(glyph_text(r, 0, grid.columns, ' ')) + "\n";
    s += "ROM text:\n";
    for (int r = 0; r < gfx::TEXT_ROWS; ++r) s += printable(rom_text_row(r, ' ')) + "\n";
    return s;
}

std::string shown_word() {
    const int16_t font = gr::graf.current_font;
    std::string best;
    for (int f = 0; f < gr::FONTS; ++f) {
        gr::graf.current_font = static_cast<int16_t>(f);
        const gr::FontGrid& grid = gr::g_grid();
        // '\0' stands for a cell that matches no glyph, so the word ends at the first of them.
        const std::string row = glyph_text(grid.rows / 2 + 2, 2, grid.columns - 2, '\0');
        std::string word = row.substr(0, row.find('\0'));
        while (!word.empty() && word.back() == ' ') word.pop_back();
        // Strictly longer, so at equal length the lower font number wins; it also keeps front()
        // from being called on an empty word.
        if (word.size() > best.size() && word.front() != ' ') best = word;
    }
    gr::graf.current_font = font;
    return best;
}

}  // namespace th
