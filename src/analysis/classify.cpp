/*
 * Judges by the share of aligned positions outside the runs whether a pair is close enough to
 * classify, then reports its counts. The gate needs a filled gap_table and leaves mismatch_ratio
 * for an_classify_pair, so a caller that skips the gate must set the ratio itself.
 */
#include "analysis/classify.h"

#include "analysis/alignment.h"
#include "analysis/classifiers.h"
#include "analysis/state.h"

namespace an {

namespace {

void report(Recorder& rec, int code, int count) {
    if (count > 0) rec.FEHLER(static_cast<error_kind>(code), static_cast<std::int16_t>(count), state.record_mode);
}

void report_deviation(Recorder& rec, int code) {
    report(rec, code, 1);
    report(rec, 19, 1);
}

}  // namespace

int an_mismatch_gate(const Text& model, const Text& /*pupil*/, Recorder& rec) {
    const int uncovered = an_gap_sum();
    const int aligned_len = text_len(model);
    if (uncovered >= NO_MATCH || aligned_len == 0) {
        report_deviation(rec, 191);
        return GATE_STOP;
    }
    const float q = static_cast<float>(uncovered) / static_cast<float>(aligned_len);
    state.mismatch_ratio = q;
    // Of 10 aligned positions, 3 uncovered pass without a report, 5 report 193 and still pass, 8
    // report 194 and stop, and 9 report 191 and stop.
    if (q <= 0.3f) return GATE_CLASSIFY;
    if (q <= 0.5f) {
        report_deviation(rec, 193);
        return GATE_CLASSIFY_193;
    }
    report_deviation(rec, q <= 0.8f ? 194 : 191);
    return GATE_STOP;
}

void an_classify_pair(const Text& model, const Text& pupil, bool hints_pass, Recorder& rec) {
    const int mode = state.record_mode;
    report(rec, 1, state.case_counts[0]);
    report(rec, 2, state.case_counts[1]);
    report(rec, 181, state.split_counts[0]);
    report(rec, 182, state.split_counts[1]);
    if (mode != 2) report(rec, 18, state.split_counts[0] + state.split_counts[1]);
    // With no uncovered position there are no gaps to classify; the case and split counts above
    // still go out.
    if (state.mismatch_ratio == 0.0f) return;

    an_classify_letter_groups(model, pupil, rec);

    if (mode == 1 || !hints_pass)
        for (int k = 0; k < 4; ++k) report(rec, 195 + k, state.extra_counts[k]);
}

}  // namespace an
