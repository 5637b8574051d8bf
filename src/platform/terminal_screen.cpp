/*
 * Keeps a copy of the last drawn text page, hands ncurses the cells that differ from it, then
 * places the cursor and flushes. The constructor settles on 16, 8 or 0 colours and sets up pairs
 * by a formula that draw_cell must share. Each present call runs in a fixed order: cells, cursor,
 * wrefresh, and last the cursor style, written straight to fd_. Invalidating drops the remembered
 * state, so that nothing is skipped next time.
 */
#include "platform/terminal_screen.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <string>

#include "platform/cp437.h"
#include "platform/terminal_tty.h"

namespace pc::terminal {

namespace {

// The PC's colour numbers (blue is 1, red 4) in the terminal's order (red 1, blue 4).
constexpr short ansi_colour(int pc_colour) {
    // Swaps bits 0 and 2 and keeps the bright bit: 1 becomes 4, 12 becomes 9.
    constexpr short order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return static_cast<short>(order[pc_colour & 7] + (pc_colour & 8));
}

// DECSCUSR styles: blinking block and blinking underline, as the PC's cursor blinks.
constexpr int STYLE_BLOCK = 1, STYLE_UNDERLINE = 3;

constexpr const char* TOO_SMALL = "The terminal is smaller than 80 x 25: please enlarge it.";

}  // namespace

Screen::Screen(int fd, const char* cursor_style) : fd_(fd), cursor_style_(cursor_style) {
    if (has_colors() && start_color() == OK) {
        // The highest pair is 15 + 16 * 7 = 127, so 128 pairs are enough.
        if (COLORS >= 16 && COLOR_PAIRS >= 16 * 8)
            colours_ = 16;
        else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8)
            colours_ = 8;
    }
    if (colours_ == 0) return;
    // Pair 0 is black on black like the other pairs: fg + colours * bg.
    assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    // Pair 0 is skipped because init_pair cannot set it.
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < colours_; ++fg)
            if (fg + bg > 0)
                init_pair(static_cast<short>(fg + colours_ * bg), ansi_colour(fg), ansi_colour(bg));
}

void Screen::invalidate() {
    valid_ = false;
    notice_shown_ = false;
    cursor_style_sent_ = -1;
}

// The high byte is the attribute, the low byte the character. 0x1E41 has fg 14 and bg 1: pair 30
// with 16 colours, pair 14 (6 + 8) plus bold with 8.
void Screen::draw_cell(int offset, uint16_t cell) {
    int attr = cell >> 8;
    attr_t flags = (attr & 0x80) ? A_BLINK : A_NORMAL;
    if (bios_mode() == 7) {
        // Monochrome: reverse video, invisible, or light on dark (underlined for 1); bright
        // and blink as given.
        const int kind = attr & 0x77;
        if (kind != 0x70 && kind != 0 && (attr & 0x07) == 1) flags |= A_UNDERLINE;
        attr = (attr & 0x88) | (kind == 0x70 ? 0x70 : kind == 0 ? 0x00 : 0x07);
    }
    const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    short pair = 0;
    if (colours_ == 16) {
        pair = static_cast<short>(fg + 16 * bg);
    } else {
        if (fg & 8) flags |= A_BOLD;
        if (colours_ == 8)
            pair = static_cast<short>((fg & 7) + 8 * bg);
        else if (bg != 0)
            flags |= A_REVERSE;
    }
    const wchar_t text[2] = {static_cast<wchar_t>(cp437_glyph(static_cast<uint8_t>(cell))), L'\0'};
    cchar_t glyph;
    setcchar(&glyph, text, flags, pair, nullptr);
    mvwadd_wch(stdscr, offset / TEXT_COLS, offset % TEXT_COLS, &glyph);
}

void Screen::place_cursor() {
    // Start line in the high byte, end line in the low: 0x0607 spans 1 and is an underline, 0x0007
    // spans 7 and is a block.
    const int start = (cursor_shape_ >> 8) & 0x1F, end = cursor_shape_ & 0x1F;
    const bool visible = !(cursor_shape_ & 0x2000) && start <= end && cursor_row_ >= 0 &&
                         cursor_row_ < TEXT_ROWS && cursor_col_ >= 0 && cursor_col_ < TEXT_COLS;
    const bool block = end - start >= 3;
    if (!visible) {
        curs_set(0);
        return;
    }
    wmove(stdscr, cursor_row_, cursor_col_);
    // Without DECSCUSR "very visible" is the nearest a terminal has to a block.
    curs_set(cursor_style_ == nullptr && block ? 2 : 1);
}

void Screen::present() {
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    if (rows < TEXT_ROWS || cols < TEXT_COLS) {
        if (!notice_shown_) {
            werase(stdscr);
            mvaddnstr(0, 0, TOO_SMALL, cols);
            curs_set(0);
            wrefresh(stdscr);
            notice_shown_ = true;
        }
        // The notice has overwritten the page, so every cell must be drawn again once there is
        // room.
        valid_ = false;
        return;
    }
    notice_shown_ = false;
    bool changed = !valid_;
    if (!valid_) werase(stdscr);
    for (int i = 0; i < TEXT_CELLS; ++i) {
        const uint16_t now = shown_cell(i / TEXT_COLS, i % TEXT_COLS);
        if (valid_ && now == shown_[i]) continue;
        draw_cell(i, now);
        shown_[i] = now;
        changed = true;
    }
    valid_ = true;
    int row = 0, col = 0;
    get_cursor(row, col);
    const uint16_t shape = cursor_shape();
    // Drawing moves ncurses' cursor, so after any changed cell it is placed again even if the
    // page's cursor stayed put.
    if (!changed && row == cursor_row_ && col == cursor_col_ && shape == cursor_shape_) return;
    cursor_row_ = row;
    cursor_col_ = col;
    cursor_shape_ = shape;
    place_cursor();
    wrefresh(stdscr);
    const int start = (shape >> 8) & 0x1F, end = shape & 0x1F;
    const int style = end - start >= 3 ? STYLE_BLOCK : STYLE_UNDERLINE;
    if (cursor_style_ != nullptr && style != cursor_style_sent_) {
        const std::string bytes = expand_padding(tiparm(cursor_style_, style));
        // Remembered only if the write succeeded; otherwise a later update tries again.
        if (!bytes.empty() && ::write(fd_, bytes.data(), bytes.size()) >= 0) cursor_style_sent_ = style;
    }
}

}  // namespace pc::terminal
