/*
 * Puts message text on whichever screen is active, refreshing before the blocking key read so that
 * it shows.
 */
#include "graphics/graf_messages.h"

#include "platform/graphics.h"
#include "platform/pc.h"

namespace gr {

void message_at_cursor(const char* text) {
    pc::gfx::out_text(text);
    pc::refresh();
    pc::key_read_word();
}

void message_at(int row, int col, const char* text) {
    // The adapter counts text rows and columns from 1.
    pc::gfx::set_text_position(row + 1, col + 1);
    message_at_cursor(text);
}

}  // namespace gr
