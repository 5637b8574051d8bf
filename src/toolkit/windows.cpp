/*
 * Keeps a stack of text windows. Opening one copies the screen cells it will cover, frame
 * included, into a slot and then draws the frame; closing writes those cells back and frees the
 * slot. window_top is the index of the window opened last, -1 with none open, and both steps work
 * on that slot alone, so windows must be closed in the reverse order of opening. A full stack, a
 * box off the screen or a slot without saved cells ends in win_fatal, which does not return.
 */
#include "toolkit/windows.h"

#include <cstdio>

#include "platform/pc.h"
#include "toolkit/screen.h"
#include "toolkit/stops.h"

namespace tk {

WindowState win;

void reset_window_state() { win = WindowState{}; }

namespace {

struct FrameChars {
    unsigned char top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

constexpr FrameChars SHADE{0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1};
constexpr FrameChars SINGLE{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr FrameChars DOUBLE{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

const FrameChars& frame_chars(int style) {
    if (style == 0) return SHADE;
    return style == 1 ? SINGLE : DOUBLE;
}

// Moves the box up (left), then shrinks it, until start + size stays within limit.
void fit(int& start, int& size, int limit) {
    // Moving comes first, shrinking only once start is 0. With limit 23, start 5 and size 20
    // become 3 and 20; start 2 and size 30 become 0 and 23.
    while (start + size > limit) {
        if (start > 0)
            --start;
        else
            --size;
    }
}

void free_slot(window_rec& slot) { slot = window_rec{}; }

}  // namespace

int win_open(int row, int col, int height, int width, int fill_attr, int frame_attr, int style,
             int) {
    // Slots run from 0 to 9, so with window_top at 9 the next opening must stop before the
    // increment below.
    if (win.window_top >= MAX_WINDOWS - 1) win_fatal(0, win.window_top);
    const int s = ++win.window_top;
    window_rec& slot = win.window_stack[s];
    // A filled saved vector is the mark of a slot in use. Even a window of inner size 0 x 0 stores
    // 2 x 2 cells, so an open one is not empty.
    if (!slot.saved.empty()) win_fatal(0, s);
    // A negative corner or size would save and restore cells that are not the window's.
    if (row < 0 || col < 0 || height < 0 || width < 0 || row + height + 2 > SCREEN_ROWS ||
        col + width + 2 > scr.screen_cols)
        win_fatal(1, s);
    const int rows = height + 2, cols = width + 2;
    slot.saved.resize(static_cast<std::size_t>(rows) * cols);
    // The copy has to come before win_frame, which overwrites these cells. At inner width 10 a row
    // takes 12 entries, so row 2, column 3 lands at index 27.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) slot.saved[r * cols + c] = scr_get_cell(row + r, col + c);
    // The range check above already meets both limits of fit, so win_frame does not shift this box
    // and draws exactly on the saved cells.
    if (frame_attr != NO_FRAME) win_frame(row, col, height, width, fill_attr, frame_attr, style);
    slot.row = static_cast<int16_t>(row);
    slot.col = static_cast<int16_t>(col);
    slot.height = static_cast<int16_t>(height);
    slot.width = static_cast<int16_t>(width);
    return 0;
}

void win_close(int) {
    if (win.window_top < 0) return;
    const int s = win.window_top--;
    window_rec& slot = win.window_stack[s];
    if (slot.saved.empty()) win_fatal(2, s);
    const int rows = slot.height + 2, cols = slot.width + 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const uint16_t cell = slot.saved[r * cols + c];
            // The low byte of a cell is the character, the high byte its attribute: 0x1F41 puts
            // back character 0x41 with attribute 0x1F.
            scr_put_run(slot.row + r, slot.col + c, cell & 0xFF, 1, cell >> 8);
        }
    free_slot(slot);
}

void win_reset(int flag) {
    if (flag != 0) return;
    for (window_rec& slot : win.window_stack) free_slot(slot);
}

void win_frame(int row, int col, int height, int width, int fill_attr, int frame_attr,
               int style) {
    // height and width are inner sizes, so the limits keep two rows and two columns back for the
    // frame.
    fit(row, height, SCREEN_ROWS - 2);
    fit(col, width, scr.screen_cols - 2);
    const FrameChars& f = frame_chars(style);
    // A box at row 5 with height 3 has its bottom edge on row 9 and its interior on rows 6 to 8.
    const int bottom = row + height + 1, right = col + width + 1;
    scr_put_run(row, col, f.top_left, 1, frame_attr);
    scr_put_run(row, right, f.top_right, 1, frame_attr);
    scr_put_run(bottom, col, f.bottom_left, 1, frame_attr);
    scr_put_run(bottom, right, f.bottom_right, 1, frame_attr);
    scr_put_run(row, col + 1, f.horizontal, width, frame_attr);
    scr_put_run(bottom, col + 1, f.horizontal, width, frame_attr);
    for (int r = row + 1; r < bottom; ++r) {
        scr_put_run(r, col, f.vertical, 1, frame_attr);
        scr_put_run(r, col + 1, ' ', width, fill_attr);
        scr_put_run(r, right, f.vertical, 1, frame_attr);
    }
}

void win_fatal(int kind, int number) {
    char line[81];
    if (kind == 0)
        std::snprintf(line, sizeof line, "Interner Fehler!  ..zu viele offene Fenster!");
    else if (kind == 1)
        std::snprintf(line, sizeof line, "Interner Fehler!  Fenster Nr. %d Bereichsüberschreitung",
                      number);
    else
        std::snprintf(line, sizeof line,
                      "Interner Fehler!  Fenster Nr. %d kann nicht geschl. werden!", number);
    stop_on_row(22, line, scr.attr_bright_blink, StopKey::fresh_key, pc::EXIT_FATAL);
}

}  // namespace tk
