// The mismatch gate and the pair classification driver.
#pragma once

#include "analysis/recorder.h"
#include "analysis/text.h"

namespace an {

constexpr int GATE_CLASSIFY = 0;
constexpr int GATE_STOP = 1;          // too different: not classified letter by letter
constexpr int GATE_CLASSIFY_193 = 2;  // classified, 193 reported

// Measures mismatch_ratio and reports 191, 193 or 194 with 19 when the pair deviates much.
int an_mismatch_gate(const Text& model, const Text& pupil, Recorder& rec);

// Reports the case and split counts, then (unless mismatch_ratio is 0.0) the classifiers of
// groups 3 to 17, then 195 to 198 unless this is the trainer's hints pass in a mode other
// than 1.
void an_classify_pair(const Text& model, const Text& pupil, bool hints_pass, Recorder& rec);

}  // namespace an
