// Glyph text on the grid of the current font, ROM-font text and the inverted-cell cursor.
#include "graphics/graf_bib.h"
#include "graphics/graf_messages.h"
#include "platform/pc.h"
#include "toolkit/input.h"

namespace gr {

namespace gfx = pc::gfx;

// The state is 1 after g_init_graphics, so drawing needs g_graphics_on first. The message waits
// for a key before the program ends.
void g_guard() {
    if (graf.graphics_state == 0) return;
    message_at(9, 9, "Grafik nicht eingeschaltet!");
    pc::note_fatal_text("Grafik nicht eingeschaltet!");
    pc::exit(pc::EXIT_FATAL);
}

void g_put_glyph(int row, int col, int ch) {
    g_guard();
    const FontGrid& grid = g_grid();
    int x, y;
    if (!g_cell_corner(row, col, x, y)) return;
    // The cell is cleared to its right and lower edges first, since a glyph picture smaller than
    // the cell would leave old pixels there.
    gfx::set_viewport(x, y, x + grid.width, y + grid.height);
    gfx::clear_viewport();
    // put_image takes screen coordinates, so the viewport must be back to the full screen.
    gfx::reset_viewport();
    gfx::put_image(x, y, g_glyph_of(ch), gfx::PutMode::pset);
}

void g_put_text(int row, int col, const char* text) {
    g_guard();
    const FontGrid& grid = g_grid();
    for (const char* p = text; *p; ++p) {
        g_put_glyph(row, col, static_cast<unsigned char>(*p));
        // Text continues in column 0 of the next row: with 80 columns, the character after column
        // 79 starts a new row.
        if (++col >= grid.columns) {
            col = 0;
            // Past the last row that fits, not merely past the row count: that row's table
            // entry is the end marker.
            if (++row > grid.last_row) row = 0;
        }
    }
}

// Does not wrap: characters beyond the grid are not drawn, though their delay still passes.
void g_type_text(int row, int col, const char* text) {
    for (int i = 0; text[i]; ++i) {
        tk::m_delay(100);
        g_put_glyph(row, col + i, static_cast<unsigned char>(text[i]));
    }
}

// Works in text mode too, as it does not call g_guard. The caller's text colour is put back.
void g_rom_text(int row, int col, const char* text, int colour) {
    int previous = gfx::text_color();
    gfx::set_text_color(colour);
    gfx::set_text_position(row + 1, col + 1);
    gfx::out_text(text);
    gfx::set_text_color(previous);
}

void g_colour_text(int row, int col, const char* text, int colour) {
    g_rom_text(row, col, text, colour);
}

namespace {

// Writes the cell back with its pixels complemented, so a second call restores the original
// picture.
void invert_cell(FontGrid& grid, int x, int y) {
    gfx::get_image(x, y, x + grid.width, y + grid.height, grid.cursor_image.data());
    gfx::put_image(x, y, grid.cursor_image.data(), gfx::PutMode::preset);
}

}  // namespace

// Takes the old cursor off before placing a new one; row and col matter only when show is set. The
// font must not change and the cell must not be redrawn while the cursor is shown, because removal
// inverts the cell again at the current font's size.
void g_cursor(int row, int col, int show) {
    gfx::reset_viewport();
    g_guard();
    FontGrid& grid = graf.font_grid[graf.current_font];
    GlyphCursor& cursor = graf.glyph_cursor;
    if (cursor.x != -1 && cursor.y != -1 && cursor.shown == 1) {
        invert_cell(grid, cursor.x, cursor.y);
        cursor.shown = 0;
    }
    // Off the grid shown stays 0, so whatever was left in x and y is not inverted later.
    if (show && g_cell_corner(row, col, cursor.x, cursor.y)) {
        invert_cell(grid, cursor.x, cursor.y);
        cursor.shown = 1;
    }
}

}  // namespace gr
