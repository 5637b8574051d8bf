// The state of the analysis: one pair is aligned and classified at a time.
#pragma once

#include <array>
#include <cstdint>

namespace an {

constexpr int MAX_RUNS = 10;       // common runs of one pair; the search ends when full
constexpr int MAX_GAPS = 15;
constexpr std::int16_t NO_MATCH = 1000;       // end-entry position, length of the no-run gap
constexpr std::int16_t RUN_SENTINEL = 10000;  // run length of the end entry

struct Run {
    std::int16_t length = 0;
    std::int16_t model_pos = 0;
    std::int16_t pupil_pos = 0;
};

// Common runs sorted by model position, then the end entry. After the search the end entry's
// positions are NO_MATCH; after the alignment each run's two positions are equal.
struct MatchList {
    std::array<Run, MAX_RUNS + 1> entries{};
    int used = 0;  // entries in use, end entry included
    int runs() const { return used > 0 ? used - 1 : 0; }
};

// Unmatched stretches of the aligned pair, ascending. A pair without a common run has the
// single gap (0, NO_MATCH).
struct Gap {
    std::int16_t start = 0;
    std::int16_t length = 0;
};
struct GapTable {
    std::array<Gap, MAX_GAPS> gaps{};
    int used = 0;
};

struct AnalysisState {
    // Set by the host: passed to every FEHLER call (1 diagnosis; 2 hints, 3 tally in the
    // trainer); with 2 no sum group and no group 18 is reported by an_classify_pair.
    std::int16_t record_mode = 1;
    // 1: every an_align_fillers recounts the kinds 195 to 198.
    std::int16_t extra_groups_switch = 1;
    // Uncovered aligned positions / aligned model length of the last gated pair; 0.0 when
    // the host found the folded texts equal (then nothing is classified).
    float mismatch_ratio = 0.0f;

    Run best_run{};
    MatchList match_list{};
    GapTable gap_table{};
    // Positions covered by the runs found so far, one bit per position of each text.
    std::uint64_t matched_model = 0;
    std::uint64_t matched_pupil = 0;

    std::array<std::int16_t, 2> case_counts{};   // groups 1 and 2
    std::array<std::int16_t, 2> split_counts{};  // 181 and 182
    std::array<std::int16_t, 4> extra_counts{};  // 195, 196, 197, 198
};
extern AnalysisState state;

// Everything back to the start values (record_mode 1, switch 1), for tests and start-up.
void reset_analysis_state();

}  // namespace an
