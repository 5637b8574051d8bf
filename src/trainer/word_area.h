// What every word screen of a session shares: the font chosen by the word's length, the
// word without its part marks, the word area, the word box and the Space prompt.
#pragma once

#include <cstddef>

namespace tr {

// Font 0 for up to 12 characters, 1 for 13 to 20, 2 beyond; '_' marks not counted.
int tr_font_for_length(int letters);
// current_font by the length of the current word.
void tr_choose_font_size();
// Letters of a word without its '_' marks.
int tr_plain_length(const char* word);
// 1: the current word without '_' into buf; 2: the word before it; 0: the '_' of buf
// removed in place. buf holds size bytes.
void tr_word_plain(char* buf, std::size_t size, int mode);
// Width in cells of the frame left of the card box: 11, 14 or 16 for font 0, 1 or 2.
int tr_frame_width();
// The area from the centre of cell (row, 0) to that of (rows - 2, columns - 1), colour 7.
void tr_word_frame(int row);
// The box from the centre of cell (0, 0) to that of (row, frame width): red for kind 2,
// else yellow.
void tr_word_box(int row, int kind);
// " Weiter mit Leertaste " in font 2 until Space; then the font by the word's length.
void tr_wait_space();

}  // namespace tr
