// The screens of a correction: the typed answer wiped away, the correction number over the
// word, the hints box, and the input under the aligned word with its difference marks.
#pragma once

namespace tr {

// Draws answer_text on the answer row and wipes it away letter by letter.
void tr_wipe_answer();
// The word box (red for n = 2), the word area with model_word and "Verbesserung" n.
void tr_show_correction_no(int n);
// The hints of hint_list in the box left of the card box; waits for Space.
void tr_show_hints();
// The corrected answer into answer_text: the model aligned with '/' for letters too many and
// '!' over every differing column, the input starting from the answer with '_' for gaps.
void tr_correction_input();

}  // namespace tr
