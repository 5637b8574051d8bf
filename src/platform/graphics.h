// The VGA adapter in its 640 x 480 16-colour mode, as the graphics library of the run time
// offered it: a framebuffer of palette indices, the palette, colours and line style, lines,
// rectangles, ellipses, flood fill, pictures, viewport and the 8 x 16 ROM-font text.
// Coordinates are pixels relative to the viewport's origin; everything drawn is clipped to
// the viewport, so nothing outside the screen is ever written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pc::gfx {

constexpr int WIDTH = 640, HEIGHT = 480;
constexpr int TEXT_COLS = 80, TEXT_ROWS = 30;  // ROM-font grid of the mode
constexpr int CHAR_W = 8, CHAR_H = 16;
constexpr int COLOURS = 16;
constexpr uint16_t SOLID = 0xFFFF;

// ---- mode ------------------------------------------------------------------------------

enum class Monitor { colour, mono };
struct VideoConfig {
    int16_t x_pixels, y_pixels, text_cols, text_rows;
    Monitor monitor;  // mono when the text screen the program started in is monochrome
};

// Sets the 640 x 480 mode: pixels 0, the standard palette, colour and text colour 15, solid
// lines, whole-screen viewport. False (nothing changed) when the back end refuses it.
bool set_graphics_mode();
// Back to the text mode that was on before the graphics mode (its page is cleared).
void set_text_mode();
bool mode_on();
VideoConfig video_config();

// ---- palette and colours ---------------------------------------------------------------

// Palette values are 0x00BBGGRR with 6-bit components.
void set_palette(int index, uint32_t bbggrr);
uint32_t palette(int index);
void set_bk_color(uint32_t bbggrr);  // palette entry 0: every 0-pixel changes at once

void set_color(int index);
int color();
void set_text_color(int index);
int text_color();
// 16-bit on/off mask, most significant bit first; SOLID draws every pixel.
void set_line_style(uint16_t mask);
uint16_t line_style();

// ---- viewport --------------------------------------------------------------------------

// Clip region and origin of all drawing; corners are screen pixels, both included.
void set_viewport(int x1, int y1, int x2, int y2);
void reset_viewport();
void clear_viewport();  // fills the viewport with 0
void clear_screen();    // fills the whole screen with 0, viewport reset

// ---- drawing (current colour) ----------------------------------------------------------

void set_pixel(int x, int y);
void line(int x1, int y1, int x2, int y2);              // in the line style
void rectangle(bool filled, int x1, int y1, int x2, int y2);  // outline in the line style
void ellipse(bool filled, int x1, int y1, int x2, int y2);    // inscribed in the box
// Fills the 4-connected area around (x, y) up to pixels of the border colour; nothing when
// the start pixel has the border colour or lies outside the viewport.
void flood_fill(int x, int y, int border);

// ---- pictures --------------------------------------------------------------------------

// A picture is u16 width, u16 height (little-endian), then one byte per pixel, row by row.
enum class PutMode { pset, preset, xor_ };
long image_size(int x1, int y1, int x2, int y2);
// Pixels outside the screen are stored as 0.
void get_image(int x1, int y1, int x2, int y2, uint8_t* picture);
// PSET copies, PRESET writes the complement (v ^ 15), XOR combines with the screen.
void put_image(int x, int y, const uint8_t* picture, PutMode mode);

// ---- ROM-font text ---------------------------------------------------------------------

// 1-based text row (1..30) and column (1..80), clamped.
void set_text_position(int row, int col);
void text_position(int& row, int& col);
// CP437 bytes in 8 x 16 cells: ink in the text colour, the rest of each cell 0; wraps after
// column 80. In text mode the bytes go into the text page at the hardware cursor instead.
void out_text(std::string_view cp437);

// ---- for back ends and tests -----------------------------------------------------------

// Palette index at a screen pixel, -1 outside the screen.
int pixel(int x, int y);
const uint8_t* framebuffer();  // WIDTH * HEIGHT indices, row by row
// 8-bit RGB of a palette entry for showing it: 0x00RRGGBB.
uint32_t display_rgb(int index);
// Back to the power-on state (text mode, standard palette, black framebuffer).
void reset();

}  // namespace pc::gfx
