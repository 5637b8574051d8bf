// Mouse layer (reset, pointer show and hide) and the clickable areas of the current dialog
// with their save stack.
#pragma once

#include <array>
#include <cstdint>

namespace tk {

constexpr int32_t DBL_CLICK_MS = 250;
// Room for the largest dialog: the help chooser's two buttons and its 45 keys.
constexpr int MAX_HOT_AREAS = 47;
constexpr int MAX_AREA_LEVELS = 14;

// Hit when row <= click_row < row + height and col <= click_col <= col + width.
struct hot_area {
    int16_t row = 0;
    int16_t col = 0;
    int16_t height = 0;
    int16_t width = 0;
};
using HotAreaTable = std::array<hot_area, MAX_HOT_AREAS>;

struct MouseState {
    int has_mouse = 0;
    int pointer_shown = 0;
    int32_t dbl_click_ms = DBL_CLICK_MS;
    HotAreaTable hot_areas{};
    std::array<HotAreaTable, MAX_AREA_LEVELS> hot_area_stack{};
    std::array<int, MAX_AREA_LEVELS> pointer_shown_levels{};
    int hot_area_level = 0;
};
extern MouseState mouse;
void reset_mouse_state();

int m_reset();  // 1 when a driver answered
void m_show();
void m_hide();
void m_hide_if_shown();
// Pointer to a text cell; limits of the pointer in cells (both inclusive).
void m_set_position(int row, int col);
void m_set_limits(int left, int top, int right, int bottom);
// The text pointer: character ch in attribute attr over the cell; ch alone comes in 0x77,
// attr alone keeps the cell's character, both 0 give the driver's inverting pointer.
void m_set_text_cursor(int ch, int attr);
// 1 + index of the first of hot_areas[0 .. n-1] that the last click hits, or 0.
int m_hit_test(int n);
// Saves hot_areas and the pointer state, hides the pointer; 14 levels at most.
void m_push_areas();
void m_pop_areas();
// Lets the user choose the double-click window (150 to 350 ms; 100 after Esc).
void m_click_speed_dialog();

}  // namespace tk
