// The window stack: each window saves the cells it covers and gives them back when closed;
// at most 10 are open, last opened first closed. Also the frame drawing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tk {

constexpr int MAX_WINDOWS = 10;
constexpr int NO_FRAME = 999;

struct window_rec {
    int16_t row = -1;    // top row of the frame
    int16_t col = -1;    // left column of the frame
    int16_t height = 0;  // inner height
    int16_t width = 0;   // inner width
    std::vector<uint16_t> saved;  // (height + 2) x (width + 2) cells, row by row
};

struct WindowState {
    std::array<window_rec, MAX_WINDOWS> window_stack{};
    int window_top = -1;
};
extern WindowState win;
void reset_window_state();

// Saves rows row..row+height+1, columns col..col+width+1 and draws the frame unless
// frame_attr is NO_FRAME. style: 0 shade, 1 single line, other double line. Returns 0.
int win_open(int row, int col, int height, int width, int fill_attr, int frame_attr, int style,
             int spare = 0);
void win_close(int spare = 0);
// flag 0 marks all slots free.
void win_reset(int flag);
// Draws a frame with its interior filled; moves it to fit the screen, saves nothing.
void win_frame(int row, int col, int height, int width, int fill_attr, int frame_attr,
               int style);
// kind 0 too many windows, 1 window off the screen, 2 closing a free slot.
[[noreturn]] void win_fatal(int kind, int number);

}  // namespace tk
