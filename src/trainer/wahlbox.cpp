/*
 * Runs a modal selection list: draw the rows, mark the cursor, wait for a key or click, and change
 * the view until something is chosen or the list is left. ListView holds the position, and both
 * keys and arrow clicks move it through the same two methods. The input state of the toolkit is
 * read after each wait, and the click test works on the press recorded there.
 */
#include "trainer/wahlbox.h"

#include <algorithm>

#include "toolkit/input.h"
#include "toolkit/key_fold.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/stops.h"

namespace tr {

// The far edges are excluded: row 12 with height 8 takes rows 12 to 19.
int tr_point_in_rect(int row, int col, int height, int width) {
    const tk::InputState& in = tk::input;
    return in.click_row >= row && in.click_row < row + height && in.click_col >= col &&
                   in.click_col < col + width
               ? 1
               : 0;
}

// Every row is blanked over its full width before its text, otherwise the end of a longer item
// would remain after scrolling. Rows beyond the last item stay blank.
void tr_wahlbox_row(int row, int col, int visible, int width, int total, const char* const* items,
                    int top) {
    const int a = tk::scr.attr_inverse;
    for (int i = 0; i < visible; ++i) {
        tk::scr_put_run(row + i, col, ' ', width, a);
        if (top + i < total) tk::scr_put_text(row + i, col, items[top + i], a);
    }
}

namespace {

// Keeps cursor below visible and top + visible at most total, so chosen() is a valid index. With
// 15 items and 8 rows, top ends at 7 and the last item is 7 + 7 = 14.
struct ListView {
    int row, col, visible, width, total;
    bool scrolls;
    int top = 0;     // first item shown
    int cursor = 0;  // screen row of the cursor, 0 .. visible - 1

    int chosen() const { return top + cursor; }
    void up() {
        if (cursor > 0) --cursor;
        else if (scrolls && top > 0) --top;
    }
    // The cursor moves down to the last row first; only from there does the window move, and it
    // stops when the last item is visible.
    void down() {
        if (cursor < visible - 1) ++cursor;
        else if (scrolls && top + visible < total) ++top;
    }
};

void draw_scroll_column(const ListView& v) {
    const int a = tk::scr.attr_inverse_bright;
    // The column lies just right of the list, outside its width. The click test in wahlbox uses
    // the same column for the arrows.
    const int c = v.col + v.width;
    tk::scr_put_run(v.row, c, 0x18, 1, a);
    tk::scr_put_column(v.row + 1, c, v.visible - 2, 0xB2, a);
    tk::scr_put_run(v.row + v.visible - 1, c, 0x19, 1, a);
}

}  // namespace

int wahlbox(int row, int col, int visible, int width, int total, const char* const* items,
            int area_count, int16_t* out_flag, std::initializer_list<uint16_t> exit_keys) {
    *out_flag = 0;
    // A short list shrinks the window to its length and so never scrolls. An empty list gives 0
    // rows and ends in the stop below.
    visible = std::min(visible, total);
    if (visible < 1)
        tk::stop_on_row(24, "Fehler in Modul wahlbox", tk::scr.attr_bright_blink, tk::StopKey::none, -1);
    ListView v{row, col, visible, width, total, total > visible};
    if (v.scrolls) draw_scroll_column(v);
    // Remembers whether the pointer was hidden on entry, so that the end hides it only in that
    // case.
    const bool showed_pointer = tk::mouse.pointer_shown == 0;
    tk::m_show();

    int result = -1;
    for (bool done = false; !done;) {
        tr_wahlbox_row(row, col, visible, width, total, items, v.top);
        tk::scr_set_attr_run(row + v.cursor, col, width, tk::scr.attr_normal);
        tk::m_wait_input(1);
        const tk::InputState& in = tk::input;
        const uint16_t key = in.key_word;
        // Exit keys are compared as raw key words before folding, so they win over the list's own
        // keys. Result is still -1 here.
        if (key != 0 && std::find(exit_keys.begin(), exit_keys.end(), key) != exit_keys.end()) {
            if (in.alt_flag == 'j') *out_flag = 1;
            break;
        }
        // Every key goes straight to the next pass by continue; only key 0, a mouse event, gets
        // past the switch to the click handling.
        switch (tk::key_fold(key)) {
            case 0: break;  // a click, below
            case tk::KEY_ESC: done = true; continue;
            case tk::KEY_ENTER: result = v.chosen(); done = true; continue;
            case tk::KEY_UP: v.up(); continue;
            case tk::KEY_DOWN: v.down(); continue;
            case tk::KEY_HOME: v.top = 0; v.cursor = 0; continue;
            case tk::KEY_END: v.top = total - visible; v.cursor = visible - 1; continue;
            default: continue;
        }
        const int arrow_col = col + width;
        const bool in_rows = tr_point_in_rect(row, col, visible, width) == 1;
        // A single click on a row only moves the cursor, a double click also chooses. Clicks
        // elsewhere close the list with -1 if they meet a hot area.
        if (in.click_state == tk::CLICK_LEFT) {
            if (v.scrolls && in.click_row == row && in.click_col == arrow_col) v.up();
            else if (v.scrolls && in.click_row == row + visible - 1 && in.click_col == arrow_col) v.down();
            else if (in_rows) v.cursor = in.click_row - row;
            else done = tk::m_hit_test(area_count) != 0;
        } else if (in.click_state == tk::CLICK_LEFT_DOUBLE && in_rows) {
            v.cursor = in.click_row - row;
            result = v.chosen();
            done = true;
        } else {
            done = tk::m_hit_test(area_count) != 0;
        }
    }
    // Draws the rows once more without the cursor mark, so the closed list shows none.
    tr_wahlbox_row(row, col, visible, width, total, items, v.top);
    if (showed_pointer) tk::m_hide();
    return result;
}

}  // namespace tr
