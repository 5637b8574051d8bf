// How a word is put before the pupil in a word step, by exercise type: shown until Space,
// flashed, revealed slowly, flashed part by part, with a letter missing, reversed, hidden
// among other words, or cut into parts in random order.
#pragma once

#include <cstdint>

namespace tr {

constexpr int MAX_SLOW_STRIPS = 500;
constexpr int MAX_MIX_PARTS = 9;

// Kind 4 shown until Space, 1 reversed, 2 flashed for present_param hundredths of a second,
// 7 one letter blanked (the word stays while the pupil types).
void tr_present_word(int kind);
// Zeitlupe: the word revealed at present_param tenths of a second per letter.
void tr_present_slow();
// Draws word at (row, col) of the current font, hides it and reveals it again strip by
// strip, tenths tenths of a second per letter.
void slow_motion(const char* word, int row, int col, int64_t tenths);
// Wortteileblitz: each part at its place in the word for present_param tenths of a second.
void tr_present_parts();
// Vielwort: count words in the ROM font, then the current one covered.
void tr_present_many(int count);
// Mixwort: the parts in a random order (a word without parts as kind 4).
void tr_present_mix();
// A one-line framed box centred on the bottom row of font 2; waits for a key or a click.
void tr_title_box(const char* text, int colour);
// Waits as long as loops calls of the calibrated date routine took (loops + 1 calls, none
// when loops is negative).
void tr_wait_loops(int64_t loops);

}  // namespace tr
