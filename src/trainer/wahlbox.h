// The trainer's scrolling selection list: a cursor row over a window of items, a scroll
// column when not all fit, keys and mouse.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace tr {

constexpr uint16_t KEY_ALT_F1 = 0x6800, KEY_ALT_F2 = 0x6900;

// Shows visible rows of width columns from (row, col); returns the chosen index or -1 (Esc,
// an exit key, or a click on one of the first area_count hot areas). out_flag is set to 1
// when an exit key came with Alt held, else 0. Fewer than one visible row is a fatal stop.
int wahlbox(int row, int col, int visible, int width, int total, const char* const* items,
            int area_count, int16_t* out_flag, std::initializer_list<uint16_t> exit_keys);
// Draws the visible rows starting with item top.
void tr_wahlbox_row(int row, int col, int visible, int width, int total, const char* const* items,
                    int top);
// 1 when the last mouse press lies inside the rectangle.
int tr_point_in_rect(int row, int col, int height, int width);

}  // namespace tr
