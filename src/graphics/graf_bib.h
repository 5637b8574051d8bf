// The trainer's graphics layer: text mode and the 640 x 480 screen, the palette, three glyph
// fonts from the font file and their cell grids, glyph text, the graphic input field, shapes.
// Grid arguments are cells of current_font: the cell (r, c) runs from (x[c], y[r]) to
// (x[c] + W, y[r] + H), both edges included.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace gr {

constexpr int FONTS = 3;
constexpr int FONT_SLOTS = 80;
constexpr int MIN_GLYPHS = 75;
constexpr int MAX_GRID_COLUMNS = 100;
constexpr int MAX_GRID_ROWS = 50;
constexpr int MAX_INPUT_WIDTH = 80;

// The cell grid of one font over the screen.
struct FontGrid {
    int16_t image_size = 0;  // bytes of one glyph picture
    int16_t height = 0;      // H
    int16_t width = 0;       // W
    int16_t gap = 0;         // pixel rows between two rows of cells
    int16_t columns = 0;     // whole cells side by side
    int16_t rows = 0;        // rows of pitch H + gap
    std::array<int16_t, MAX_GRID_COLUMNS> x{};  // column i at i * W, ended by -1
    int16_t last_column = 0;
    std::array<int16_t, MAX_GRID_ROWS> y{};     // row j at j * (H + gap), ended by -1
    int16_t last_row = 0;
    std::vector<uint8_t> cursor_image;  // one cell while the input cursor inverts it
};

struct GlyphCursor {
    int x = -1, y = -1;  // corner of the inverted cell, -1 none
    int shown = 0;
};

struct GrafState {
    int16_t graphics_state = 1;  // 1 text mode, 0 graphics on
    int16_t current_font = 0;    // 0 largest .. 2 smallest
    pc::gfx::VideoConfig display_config{};
    int16_t screen_x_pixels = 0, screen_y_pixels = 0;
    int16_t glyphs_per_font = 0;
    std::array<std::array<std::vector<uint8_t>, FONT_SLOTS>, FONTS> glyph_table{};
    std::array<FontGrid, FONTS> font_grid{};
    std::array<uint32_t, pc::gfx::COLOURS> palette_colours{};
    GlyphCursor glyph_cursor;
    char input_field[MAX_INPUT_WIDTH + 1] = {};  // g_input's result
};
extern GrafState graf;
void reset_graf_state();

// ---- mode, palette, fonts --------------------------------------------------------------

int16_t g_init_graphics(const std::string& font_path, int on);
int16_t g_graphics_on();
void g_graphics_off();
void g_init_palette();
int16_t g_load_fonts(const std::string& font_path);
// Fills the grid fields of a font from its glyph width and height and the screen size.
void g_compute_grid(FontGrid& grid, int x_pixels, int y_pixels);
const uint8_t* g_glyph_of(int ch);
inline const FontGrid& g_grid() { return graf.font_grid[graf.current_font]; }
// Corner of a cell of the current font; false for a cell outside the grid tables.
bool g_cell_corner(int row, int col, int& x, int& y);

// ---- glyph text and input --------------------------------------------------------------

// Ends the program with -1 after a message when graphics is off.
void g_guard();
void g_put_glyph(int row, int col, int ch);
void g_put_text(int row, int col, const char* text);
void g_type_text(int row, int col, const char* text);
// ROM-font text at 0-based text row and column of the 80 x 30 grid.
void g_rom_text(int row, int col, const char* text, int colour);
void g_colour_text(int row, int col, const char* text, int colour);
void g_cursor(int row, int col, int show);
// Edits one line of letters and blanks; returns the trimmed text, "" after Esc or an exit
// key (which stays in tk::input.key_word). The result stays valid until the next call.
const char* g_input(int row, int col, int width, const char* initial,
                    std::initializer_list<uint16_t> exit_keys = {});

// ---- shapes ----------------------------------------------------------------------------

void g_rect(int r1, int c1, int r2, int c2, int colour, int filled, uint16_t style);
void g_ellipse(int r1, int c1, int r2, int c2, int colour, int filled, uint16_t style);
void g_line(int y1, int x1, int y2, int x2, int colour, uint16_t style);
void g_shape_box(int row, int col, char kind);  // 'o', 'u' or 'm'
void g_shape_help(const char* word, int row, int col);
void g_reveal_text(const char* text, int row, int col, long delay_ms);
void g_font_test();

}  // namespace gr
