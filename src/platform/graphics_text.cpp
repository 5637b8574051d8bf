// Text in the ROM font at 1-based text positions of the 80 x 30 grid.
#include <algorithm>

#include "platform/graphics_state.h"
#include "platform/pc.h"
#include "platform/rom_font.h"

namespace pc::gfx {

void set_text_position(int row, int col) {
    state().text_row = std::clamp(row, 1, TEXT_ROWS);
    state().text_col = std::clamp(col, 1, TEXT_COLS);
    // In text mode the text position is the hardware cursor.
    if (!mode_on()) set_cursor(row - 1, col - 1);
}

void text_position(int& row, int& col) {
    row = state().text_row;
    col = state().text_col;
}

void out_text(std::string_view cp437) {
    GraphicsState& s = state();
    if (!mode_on()) {
        console_write(cp437);
        return;
    }
    for (unsigned char ch : cp437) {
        int x0 = (s.text_col - 1) * CHAR_W, y0 = (s.text_row - 1) * CHAR_H;
        for (int y = 0; y < CHAR_H; ++y) {
            uint8_t bits = rom_font[ch][y];
            for (int x = 0; x < CHAR_W; ++x)
                s.pixels[(y0 + y) * WIDTH + x0 + x] =
                    (bits & (0x80 >> x)) ? static_cast<uint8_t>(s.text_colour) : 0;
        }
        if (++s.text_col > TEXT_COLS) {
            s.text_col = 1;
            s.text_row = std::min(s.text_row + 1, TEXT_ROWS);
        }
    }
}

}  // namespace pc::gfx
