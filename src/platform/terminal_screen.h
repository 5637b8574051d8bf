// The text page on the terminal: CP437 cells drawn as Unicode in the 16 colours (bright and
// blink as the terminal can show them), the hardware cursor and its shape. Only cells that
// changed since the last call are handed to ncurses, which sends only what differs.
#pragma once

#include <array>
#include <cstdint>

#include "platform/pc.h"

namespace pc::terminal {

class Screen {
public:
    // After the ncurses screen is set up. cursor_style: the DECSCUSR capability or nullptr;
    // fd: where to send it.
    Screen(int fd, const char* cursor_style);

    // Draws what changed on the page and puts the cursor.
    void present();
    // Draws every cell and the cursor style again next time (after a resize or a child
    // program; ncurses sends only what the terminal does not show yet).
    void invalidate();
    // True while the terminal is too small and says so instead of showing the page.
    bool notice_shown() const { return notice_shown_; }

private:
    void draw_cell(int offset, uint16_t cell);
    void place_cursor();

    int fd_;
    const char* cursor_style_;
    int colours_ = 0;  // 16, 8, or 0 for attributes alone
    std::array<uint16_t, TEXT_CELLS> shown_{};
    bool valid_ = false;
    bool notice_shown_ = false;  // the terminal is too small and says so
    int cursor_row_ = -1, cursor_col_ = -1;
    uint16_t cursor_shape_ = 0;
    int cursor_style_sent_ = -1;
};

}  // namespace pc::terminal
