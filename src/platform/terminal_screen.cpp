#include "platform/terminal_screen.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal_tty.h"

namespace pc::terminal {

namespace {

// The PC's colour numbers (blue is 1, red 4) in the terminal's order (red 1, blue 4).
constexpr int ansi_colour(int pc_colour) {
    constexpr int order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return order[pc_colour & 7] + (pc_colour & 8);
}

constexpr unsigned BOLD = 1, BLINK = 2, UNDERLINE = 4, REVERSE = 8;

// DECSCUSR styles: blinking block and blinking underline, as the PC's cursor blinks.
constexpr int STYLE_BLOCK = 1, STYLE_UNDERLINE = 3;

constexpr const char* TOO_SMALL = "The terminal is smaller than 80 x 25: please enlarge it.";

// A capability with parameters, filled in and padded.
std::string with_params(const char* cap, int a, int b = 0) {
    return cap == nullptr ? "" : expand_padding(tiparm(cap, a, b));
}

// The modes alone, everything else (colours) back to the terminal's own.
std::string modes_string(unsigned modes) {
    if (const char* sgr = string_capability("sgr"))
        return expand_padding(tiparm(sgr, 0, (modes & UNDERLINE) ? 1 : 0, (modes & REVERSE) ? 1 : 0,
                                     (modes & BLINK) ? 1 : 0, 0, (modes & BOLD) ? 1 : 0, 0, 0, 0));
    std::string out = capability("sgr0");
    if (modes & BOLD) out += capability("bold");
    if (modes & BLINK) out += capability("blink");
    if (modes & UNDERLINE) out += capability("smul");
    if (modes & REVERSE) out += capability("rev");
    return out;
}

}  // namespace

struct Screen::Strings {
    Strings() {
        for (unsigned m = 0; m < modes.size(); ++m) modes[m] = modes_string(m);
        for (int c = 0; c < 16; ++c) fg[c] = with_params(string_capability("setaf"), c);
        for (int c = 0; c < 8; ++c) bg[c] = with_params(string_capability("setab"), c);
        for (int b = 0; b < 256; ++b) glyph[b] = cp437_glyphs_to_utf8(std::string(1, static_cast<char>(b)));
    }

    std::array<std::string, 16> modes, fg;
    std::array<std::string, 8> bg;
    std::array<std::string, 256> glyph;
    std::string clear = capability("clear");
    const char* cup = string_capability("cup");  // the cursor move, filled in for each move
};

Screen::Screen(int fd, const char* cursor_style)
    : fd_(fd), cursor_style_(cursor_style), strings_(std::make_unique<Strings>()) {
    const int colours = tigetnum("colors");
    if (string_capability("setaf") != nullptr && string_capability("setab") != nullptr) {
        if (colours >= 16)
            colours_ = 16;
        else if (colours >= 8)
            colours_ = 8;
    }
    clear_keeps_colour_ = tigetflag("bce") > 0;
    last_cell_scrolls_ = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
}

Screen::~Screen() = default;

void Screen::invalidate() {
    valid_ = false;
    notice_shown_ = false;
    cursor_style_sent_ = -1;
    visibility_sent_ = -1;
    pen_known_ = false;
    at_row_ = -1;
}

Screen::Pen Screen::pen_of(uint16_t cell) const {
    int attr = cell >> 8;
    unsigned modes = (attr & 0x80) ? BLINK : 0;
    if (bios_mode() == 7) {
        // Monochrome: reverse video, invisible, or light on dark (underlined for 1); bright
        // and blink as given.
        const int kind = attr & 0x77;
        if (kind != 0x70 && kind != 0 && (attr & 0x07) == 1) modes |= UNDERLINE;
        attr = (attr & 0x88) | (kind == 0x70 ? 0x70 : kind == 0 ? 0x00 : 0x07);
    }
    const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    Pen pen;
    if (colours_ == 16) {
        pen.fg = ansi_colour(fg);
        pen.bg = ansi_colour(bg);
    } else {
        if (fg & 8) modes |= BOLD;
        if (colours_ == 8) {
            pen.fg = ansi_colour(fg & 7);
            pen.bg = ansi_colour(bg);
        } else if (bg != 0) {
            modes |= REVERSE;
        }
    }
    pen.modes = modes;
    return pen;
}

// Sends only what differs from the pen the terminal has: a run of one colour costs nothing.
void Screen::use_pen(const Pen& pen) {
    const Strings& s = *strings_;
    if (!pen_known_ || pen.modes != pen_.modes) {
        out_ += s.modes[pen.modes];
        pen_ = Pen{-1, -1, pen.modes};
        pen_known_ = true;
    }
    if (pen.fg >= 0 && pen.fg != pen_.fg) out_ += s.fg[pen.fg];
    if (pen.bg >= 0 && pen.bg != pen_.bg) out_ += s.bg[pen.bg];
    pen_ = pen;
}

void Screen::move_to(int row, int col) {
    if (row == at_row_ && col == at_col_) return;
    out_ += with_params(strings_->cup, row, col);
    at_row_ = row;
    at_col_ = col;
}

void Screen::draw_cell(int row, int col, uint16_t cell) {
    if (last_cell_scrolls_ && row == TEXT_ROWS - 1 && col == TEXT_COLS - 1) return;
    move_to(row, col);
    use_pen(pen_of(cell));
    out_ += strings_->glyph[cell & 0xFF];
    // After the last column the terminal's cursor waits to wrap: where it is, is unknown.
    if (col == TEXT_COLS - 1)
        at_row_ = -1;
    else
        at_col_ = col + 1;
}

void Screen::place_cursor() {
    const int start = (cursor_shape_ >> 8) & 0x1F, end = cursor_shape_ & 0x1F;
    const bool visible = !(cursor_shape_ & 0x2000) && start <= end && cursor_row_ >= 0 &&
                         cursor_row_ < TEXT_ROWS && cursor_col_ >= 0 && cursor_col_ < TEXT_COLS;
    const bool block = end - start >= 3;
    // Without DECSCUSR "very visible" is the nearest a terminal has to a block.
    const int visibility = !visible ? 0 : cursor_style_ == nullptr && block ? 2 : 1;
    if (visible) move_to(cursor_row_, cursor_col_);
    if (visibility != visibility_sent_) {
        if (!out_.empty()) flush();
        curs_set(visibility);  // through ncurses, so that it gives the cursor back as it was
        visibility_sent_ = visibility;
    }
}

void Screen::show_notice(int cols) {
    out_ += strings_->modes[0] + strings_->clear + std::string(TOO_SMALL).substr(0, static_cast<std::size_t>(cols));
    pen_known_ = false;
    at_row_ = -1;
    flush();
    curs_set(0);
    visibility_sent_ = 0;
    notice_shown_ = true;
}

void Screen::flush() {
    for (std::size_t sent = 0; sent < out_.size();) {
        const ssize_t n = ::write(fd_, out_.data() + sent, out_.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    out_.clear();
}

void Screen::present() {
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    if (rows < TEXT_ROWS || cols < TEXT_COLS) {
        if (!notice_shown_) show_notice(cols);
        valid_ = false;
        return;
    }
    notice_shown_ = false;
    const bool full = !valid_;
    const Pen cleared = pen_of(0x0000);
    if (full) {
        // Cleared in black, the blank cells in black need nothing more.
        use_pen(cleared);
        out_ += strings_->clear;
        at_row_ = at_col_ = 0;
    }
    bool changed = full;
    for (int i = 0; i < TEXT_CELLS; ++i) {
        const uint16_t now = shown_cell(i / TEXT_COLS, i % TEXT_COLS);
        if (!full && now == shown_[i]) continue;
        shown_[i] = now;
        changed = true;
        const uint8_t ch = now & 0xFF;
        const Pen pen = pen_of(now);
        if (full && clear_keeps_colour_ && (ch == ' ' || ch == 0) && pen.bg == cleared.bg &&
            !(pen.modes & (UNDERLINE | REVERSE)))
            continue;
        draw_cell(i / TEXT_COLS, i % TEXT_COLS, now);
    }
    valid_ = true;
    int row = 0, col = 0;
    get_cursor(row, col);
    const uint16_t shape = cursor_shape();
    if (!changed && row == cursor_row_ && col == cursor_col_ && shape == cursor_shape_) return;
    cursor_row_ = row;
    cursor_col_ = col;
    cursor_shape_ = shape;
    place_cursor();
    const int start = (shape >> 8) & 0x1F, end = shape & 0x1F;
    const int style = end - start >= 3 ? STYLE_BLOCK : STYLE_UNDERLINE;
    if (cursor_style_ != nullptr && style != cursor_style_sent_) {
        out_ += expand_padding(tiparm(cursor_style_, style));
        cursor_style_sent_ = style;
    }
    flush();
}

}  // namespace pc::terminal
