/*
 * Wraps the platform's mouse calls in text-cell coordinates and keeps in mouse whether the pointer
 * is shown, so a repeated m_show or m_hide does not reach the driver twice. Until m_reset has
 * found a driver, both change only that flag. Dialogs fill hot_areas themselves, and m_hit_test
 * compares it with the last click in input. A nested dialog brackets its work with m_push_areas
 * and m_pop_areas, which must stay paired.
 */
#include "toolkit/mouse.h"

#include "platform/pc.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/stops.h"

namespace tk {

MouseState mouse;

void reset_mouse_state() { mouse = MouseState{}; }

namespace {

[[noreturn]] void area_stop(const char* text) {
    scr_goto(24, 0);
    stop_console(text, StopKey::none, pc::EXIT_FATAL);
}

}  // namespace

int m_reset() {
    if (!pc::mouse_reset()) return 0;
    mouse.dbl_click_ms = DBL_CLICK_MS;
    mouse.has_mouse = 1;
    return 1;
}

void m_show() {
    if (mouse.pointer_shown != 0) return;
    if (mouse.has_mouse == 1) pc::mouse_show();
    mouse.pointer_shown = 1;
}

void m_hide() {
    if (mouse.pointer_shown != 1) return;
    if (mouse.has_mouse == 1) pc::mouse_hide();
    mouse.pointer_shown = 0;
}

void m_hide_if_shown() {
    if (mouse.has_mouse == 1 && mouse.pointer_shown == 1) m_hide();
}

void m_set_position(int row, int col) { pc::mouse_set_position(col * 8, row * 8); }

void m_set_limits(int left, int top, int right, int bottom) {
    pc::mouse_set_vertical_limits(top * 8, bottom * 8);
    pc::mouse_set_horizontal_limits(left * 8, right * 8);
}

void m_set_text_cursor(int ch, int attr) {
    if (mouse.has_mouse != 1) return;
    const bool shown = mouse.pointer_shown == 1;
    m_hide_if_shown();
    ch &= 0xFF;
    attr &= 0xFF;
    // The screen mask keeps what the cursor mask does not give.
    uint16_t screen = 0x0000, cursor = static_cast<uint16_t>(attr << 8 | ch);
    // For ch 0x41 and attr 0x1F the masks stay 0x0000 and 0x1F41; ch 0 with attr 0x1F gives 0x00FF
    // and 0x1F00.
    if (ch != 0 && attr == 0) cursor = static_cast<uint16_t>(0x7700 | ch);
    if (ch == 0 && attr != 0) screen = 0x00FF;
    if (ch == 0 && attr == 0) {
        screen = 0x77FF;
        cursor = 0x7700;
    }
    pc::mouse_set_text_pointer(screen, cursor);
    if (shown) m_show();
}

int m_hit_test(int n) {
    const int row = input.click_row, col = input.click_col;
    for (int i = 0; i < n && i < MAX_HOT_AREAS; ++i) {
        const hot_area& a = mouse.hot_areas[i];
        // Where areas overlap, the lowest index wins, so the order of the table matters.
        if (row >= a.row && row < a.row + a.height && col >= a.col && col <= a.col + a.width)
            return i + 1;
    }
    return 0;
}

void m_push_areas() {
    if (mouse.hot_area_level + 1 > MAX_AREA_LEVELS)
        area_stop("Interner Fehler: Zuviele Mauskoordinaten-Ebenen!");
    // The check above lets level reach 13 at most, the last entry of both stacks. hot_areas is
    // copied, not cleared, so the new dialog must fill its own table.
    const int level = mouse.hot_area_level;
    mouse.hot_area_stack[level] = mouse.hot_areas;
    mouse.pointer_shown_levels[level] = mouse.pointer_shown == 1 ? 1 : 0;
    if (mouse.pointer_shown == 1) m_hide();
    mouse.hot_area_level = level + 1;
}

void m_pop_areas() {
    if (mouse.hot_area_level - 1 < 0)
        area_stop("Interner Fehler: Mauskoordinaten-Ebenen_Unterlauf!");
    const int level = --mouse.hot_area_level;
    mouse.hot_areas = mouse.hot_area_stack[level];
    if (mouse.pointer_shown_levels[level] == 1) m_show();
}

}  // namespace tk
