// The text page on the terminal: CP437 cells drawn as Unicode in the 16 colours (bright and
// blink as the terminal can show them), the hardware cursor and its shape. Only the cells that
// changed since the last call are sent, with the terminal's own capabilities (terminfo). The
// terminal keeps the colours between two calls: ncurses' refresh would reset them after every
// call and send them again for the next cell, 34 of the 35 bytes of a typed letter.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/pc.h"

namespace pc::terminal {

class Screen {
public:
    // After the ncurses screen is set up (the terminal's description is loaded).
    // cursor_style: the DECSCUSR capability or nullptr; fd: where everything is sent.
    Screen(int fd, const char* cursor_style);
    ~Screen();

    // Draws what changed on the page and puts the cursor.
    void present();
    // Draws every cell and the cursor style again next time (after a resize or a child
    // program: what the terminal shows and which colours it uses are unknown then).
    void invalidate();
    // True while the terminal is too small and says so instead of showing the page.
    bool notice_shown() const { return notice_shown_; }

private:
    // What the terminal draws the next character with: colours (-1 the terminal's own) and
    // the modes (bold, blink, underline, reverse as bits).
    struct Pen {
        int fg = -1, bg = -1;
        unsigned modes = 0;
        bool operator==(const Pen&) const = default;
    };
    Pen pen_of(uint16_t cell) const;
    void use_pen(const Pen& pen);
    void move_to(int row, int col);
    void draw_cell(int row, int col, uint16_t cell);
    void place_cursor();
    void show_notice(int cols);
    void flush();

    struct Strings;  // what the terminal is sent, made once from its description

    int fd_;
    const char* cursor_style_;
    std::unique_ptr<Strings> strings_;
    int colours_ = 0;  // 16, 8, or 0 for attributes alone
    bool clear_keeps_colour_ = false;  // the terminal clears in the background colour (bce)
    bool last_cell_scrolls_ = false;   // writing the bottom right cell scrolls the screen
    std::array<uint16_t, TEXT_CELLS> shown_{};
    bool valid_ = false;
    bool notice_shown_ = false;  // the terminal is too small and says so
    std::string out_;            // the bytes of one call, sent at once
    // What the terminal is known to be at: its pen and the cursor (row -1: unknown).
    Pen pen_;
    bool pen_known_ = false;
    int at_row_ = -1, at_col_ = 0;
    int cursor_row_ = -1, cursor_col_ = -1;
    uint16_t cursor_shape_ = 0;
    int cursor_style_sent_ = -1;
    int visibility_sent_ = -1;  // 0 hidden, 1 normal, 2 very visible
};

}  // namespace pc::terminal
