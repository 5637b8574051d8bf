// The counts that do not depend on letter groups: case, word splits, extra and missing
// letters, word edges, over-sign marks. They work on an aligned pair and its gap_table.
#pragma once

#include <span>

#include "analysis/text.h"

namespace an {

constexpr char OVER_SIGN_MARK = '\xEE';  // appended once per over-sign error by the entry screen

// Where the two programs differ: a capital in a gap counts against any different byte
// (diagnosis program) or only against a byte that is not a capital either (trainer).
enum class CaseRule { any_difference, not_capital };

// Sets case_counts: group 1 (the model has a capital), group 2 (the pupil has one).
void an_count_case_errors(const Text& model, const Text& pupil, CaseRule rule);
// Positions where `first` has a capital that `second` lacks.
int an_count_case_mismatch(const Text& first, const Text& second, CaseRule rule);

// Sets split_counts: 181 (a pupil blank where the model has none), 182 (the reverse).
void an_count_word_splits(const Text& model, const Text& pupil);
// Gap positions where `first` has a blank and `second` has not.
int an_count_blank_mismatch(const Text& first, const Text& second);

// Sets extra_counts (195 too many letters, 196 missing, 197 word end, 198 word start).
void an_count_extra_letters(const Text& model, const Text& pupil);
// Adds the differences at the ends (type 1) or starts (type 2) of the model's words.
void an_check_word_edge(const Text& model, const Text& pupil, int type);

// Removes the OVER_SIGN_MARK bytes at the end of the text and returns how many there were.
int an_strip_over_signs(std::span<char> pupil);

}  // namespace an
