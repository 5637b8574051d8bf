// One word of a session: the next word, its presentation by exercise type, the answer with
// F2 (present again), F3 (information) and Esc (the session box), the judging and feedback.
#pragma once

#include <cstdint>

namespace tr {

// 1 the session is over (results saved or discarded), 0 go on.
int16_t tr_word_step();

// The answer field at (row, column 2) of the current font with exit keys F3 and F2, the
// result in answer_text with its blank runs collapsed.
void tr_read_answer(int row, int width);
// A field width that fits the current font's grid from column 2 (at least one cell).
int tr_fitting_width(int width);
// Keeps answer_text as the current word's typical wrong spelling when its deviation q
// says so.
void tr_keep_spelling(float q);

}  // namespace tr
