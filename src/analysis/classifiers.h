// The letter-group classifiers of the main groups 3 to 17 and their comparison primitives.
// All look only at the gap positions of the aligned pair (folded to small letters).
#pragma once

#include <string_view>

#include "analysis/recorder.h"
#include "analysis/text.h"

namespace an {

// The classifiers of the main groups 3 to 17 in order, the two texts measured once.
void an_classify_letter_groups(const Text& model, const Text& pupil, Recorder& rec);

void an_classify_h(const Text& model, const Text& pupil, Recorder& rec);
void an_classify_missing_double(const Text& model, const Text& pupil, Recorder& rec);
void an_classify_d_t(const Text& model, const Text& pupil, Recorder& rec);
void an_classify_s(const Text& model, const Text& pupil, Recorder& rec);
void an_classify_ie(const Text& model, const Text& pupil, Recorder& rec);
void an_classify_e_ae(const Text& model, const Text& pupil, Recorder& rec);
void an_classify_f_v(const Text& model, const Text& pupil, Recorder& rec);
void an_classify_k(const Text& model, const Text& pupil, Recorder& rec);
void an_classify_false_double(const Text& model, const Text& pupil, Recorder& rec);
void an_classify_tz(const Text& model, const Text& pupil, Recorder& rec);
void an_classify_g(const Text& model, const Text& pupil, Recorder& rec);
void an_classify_b_p(const Text& model, const Text& pupil, Recorder& rec);
void an_classify_ts(const Text& model, const Text& pupil, Recorder& rec);
void an_classify_qu(const Text& model, const Text& pupil, Recorder& rec);
void an_classify_ch(const Text& model, const Text& pupil, Recorder& rec);

// Gap positions above 0 where `first` has an h after a vowel and `second` has none there.
int an_count_vowel_h(const Text& first, const Text& second);
// Model letters m paired, gap by gap, with later unused pupil letters p.
int an_count_letter_subst(const Text& model, const Text& pupil, char p, char m);
// The pattern comparisons of types 1 to 8: pattern b is looked for in s1, a in s2.
int an_count_pattern_subst(const Text& s1, const Text& s2, std::string_view a, std::string_view b,
                           int type);

}  // namespace an
