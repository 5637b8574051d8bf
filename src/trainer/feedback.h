// What follows a judged answer: the card moved, and for a wrong answer up to two corrections.
#pragma once

#include <cstdint>

namespace tr {

// 0 the last input was right, 1 still wrong after the last correction.
int16_t tr_answer_feedback();
// Width of a plain correction's field: the word's length, or three cells more (at most 27)
// with spelling help on a misspelling other than the second attempt.
int tr_correction_width(int attempt, bool misspelling);

}  // namespace tr
