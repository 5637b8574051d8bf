// Graphics windows that save the screen under them, the glyph and ROM-font message boxes and
// the status band at the bottom of the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gr {

constexpr int MAX_GWINDOWS = 5;
constexpr int GMSG_LINES = 10;

struct GwinEntry {
    std::vector<uint8_t> saved;  // picture of the screen under the window
    int x = -1, y = -1;          // -1 when the entry is free
};

struct GwinState {
    int top = -1;  // -1 no window open
    std::array<GwinEntry, MAX_GWINDOWS> stack{};
};
extern GwinState gwin;
void reset_gwin_stack();

// Lines of the message boxes, filled by the caller; the first decides the width.
extern std::array<std::string, GMSG_LINES> gmsg_lines;

// The window covers (x, y) to (x + width, y + height), both edges included. colour -1 draws
// in the current colour; framed 0 fills, else a one-pixel outline around a cleared inside.
void g_win_open(int y, int x, int height, int width, int colour, int framed);
void g_win_close();
// Glyph box over gmsg_lines at a grid cell of the current font; waits for a key or a click.
void r_GMLDG(int count, int row, int col, int colour, int framed);
// Band over the bottom three text rows with one ROM-font line; waits for a key.
void g_status_band(const char* text, int colour, int text_colour);
// ROM-font box at a text position of the 80 x 30 grid; waits for a key or a click.
void g_message_box_rom(int count, int row, int col, int text_colour, int colour, int framed);

}  // namespace gr
