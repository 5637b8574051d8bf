// Word alignment: the common runs of a model and a pupil text, found longest first, the two
// texts padded with fillers so that every run stands at the same position, and the gaps
// between the runs.
#pragma once

#include "analysis/state.h"
#include "analysis/text.h"

namespace an {

constexpr char FILLER_BYTE = '\xFE';  // inserted by the alignment, never typed
constexpr char BLANK_PROXY = '9';     // stands for a blank during the run search

// Clears match_list, gap_table and the run marks. A host that keeps its own per-pass data
// (the trainer's hint list) clears it beside this call.
void an_reset_pair();

// Finds all common runs into match_list and overwrites them with blanks in both texts. A
// position covered by a run is never part of another one, with or without blank proxies.
void an_match_runs(Text& model, Text& pupil);
// One search step: sets best_run and inserts it; best_run.length 0 when nothing was found.
void an_find_longest_run(const Text& model, const Text& pupil);
// Length of the common run starting at model position i and pupil position j.
int an_run_length(int i, int j, const Text& model, const Text& pupil);
// Inserts best_run into match_list in model order; nothing when it is empty or the list full.
void an_insert_match();

// Pads e (model copy) and f (pupil copy) with fillers so that each run of match_list stands
// at one position in both, and rewrites the run positions to it; then counts 195 to 198
// when extra_groups_switch is 1.
void an_align_fillers(Text& e, Text& f);
// Fills gap_table from match_list and the aligned texts.
void an_build_gaps(const Text& e, const Text& f);

// Sum of the gap lengths: the aligned positions no run covers (NO_MATCH or more: no run).
int an_gap_sum();

// One pass of the alignment protocol (from an_reset_pair on) on working copies a and b:
// blanks become BLANK_PROXY for the search; e and f receive the aligned texts, with
// BLANK_PROXY for each blank when keep_proxies is true, with the real blanks otherwise.
void an_align_pass(Text a, Text b, bool keep_proxies, Text& e, Text& f);

// Calls fn(start, end) for each gap of gap_table, cut to the aligned length (the no-run gap
// covers the whole aligned pair).
template <class Fn>
void for_each_gap(int aligned_len, Fn&& fn) {
    for (int g = 0; g < state.gap_table.used; ++g) {
        const Gap& gap = state.gap_table.gaps[g];
        const int end = gap.start + gap.length < aligned_len ? gap.start + gap.length : aligned_len;
        if (gap.start < end) fn(static_cast<int>(gap.start), end);
    }
}

}  // namespace an
