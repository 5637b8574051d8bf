// The layer's own messages: written with the adapter's text output (the text page in text
// mode, ROM-font text on the graphics screen), then a key is awaited (console read).
#pragma once

namespace gr {

void message_at_cursor(const char* text);
// At the 0-based text row and column.
void message_at(int row, int col, const char* text);

}  // namespace gr
