/*
 * Checks how a model word and a pupil's spelling are laid side by side: the search for common
 * runs, the padding with fillers and the table of gaps. align runs these steps in order and leaves
 * the gap table and the final match list in the global state, where gaps_text and expect_sound
 * read them before the next call resets it. Fixed pairs pin down the tie rules; random pairs and
 * edge cases go through expect_sound, which tests properties instead of stored results.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/alignment.h"
#include "analysis/state.h"

namespace {

using namespace an;

std::string shown(const Text& text) {
    std::string out(text_view(text));
    for (char& c : out)
        if (c == FILLER_BYTE) c = '#';
    return out;
}

// Writes each run as length@model,pupil. Boot against Bot gives "2@0,0 1@3,2": "Bo" at the start
// of both, then "t" at 3 in the model and 2 in the pupil's word.
std::string runs_text(const MatchList& list) {
    std::string out;
    for (int k = 0; k < list.runs(); ++k) {
        const Run& r = list.entries[k];
        out += (out.empty() ? "" : " ") + std::to_string(r.length) + "@" + std::to_string(r.model_pos) +
               "," + std::to_string(r.pupil_pos);
    }
    return out;
}

std::string gaps_text() {
    std::string out;
    for (int g = 0; g < state.gap_table.used; ++g)
        out += (out.empty() ? "" : " ") + std::to_string(state.gap_table.gaps[g].start) + "," +
               std::to_string(state.gap_table.gaps[g].length);
    return out;
}

struct Aligned {
    MatchList found;  // the runs at their positions in the input texts
    Text e, f;
};

Aligned align(std::string_view model, std::string_view pupil, bool proxies = true) {
    reset_analysis_state();
    state.extra_groups_switch = 2;
    Text a = make_text(model);
    Text b = make_text(pupil);
    if (proxies) {
        an_replace_char(a, ' ', BLANK_PROXY);
        an_replace_char(b, ' ', BLANK_PROXY);
    }
    Aligned out;
    out.e = a;
    out.f = b;
    an_match_runs(a, b);
    // Saved now because an_align_fillers rewrites the list in state to positions in the padded
    // texts, and the checks need both sets.
    out.found = state.match_list;
    an_align_fillers(out.e, out.f);
    an_build_gaps(out.e, out.f);
    return out;
}

// Between runs, fillers follow the letters of the shorter side: "dd" against "t" in Widder gives
// "t#" and the gap 2,2. The proxy for a blank shows as 9, and capitals differ from small letters,
// so " H" against "h" also makes one gap of two. A pair with no common run gets the single entry
// 0,1000, whatever its length.
TEST(Alignment, RunsAlignedTextsAndGaps) {
    const struct {
        const char* model;
        const char* pupil;
        const char* runs;
        const char* e;
        const char* f;
        const char* gaps;
    } cases[] = {
        {"Boot", "Bot", "2@0,0 1@3,2", "Boot", "Bo#t", "2,1"},
        {"Tag", "xyz", "", "Tag", "xyz", "0,1000"},
        {"Tag", "", "", "Tag", "###", "0,1000"},
        {"aXa", "a", "1@0,0", "aXa", "a##", "1,2"},    // distance 0 beats the later run
        {"ab", "ba", "1@0,1", "#ab", "ba#", "0,1 2,1"},  // equal distance: the earlier stays
        {"nichts", "nichst", "4@0,0 1@4,5", "nich#ts", "nichst#", "4,1 6,1"},
        {"Stadt", "Stad", "4@0,0", "Stadt", "Stad#", "4,1"},
        {"hat", "at", "2@1,0", "hat", "#at", "0,1"},
        {"Widder", "Witer", "2@0,0 2@4,3", "Widder", "Wit#er", "2,2"},
        {"zu Hause", "zuhause", "2@0,0 4@4,3", "zu9Hause", "zuh#ause", "2,2"},
    };
    for (const auto& c : cases) {
        const Aligned a = align(c.model, c.pupil);
        const std::string what = std::string(c.model) + " / " + c.pupil;
        EXPECT_EQ(runs_text(a.found), c.runs) << what;
        EXPECT_EQ(shown(a.e), c.e) << what;
        EXPECT_EQ(shown(a.f), c.f) << what;
        EXPECT_EQ(gaps_text(), c.gaps) << what;
    }
}

// The counterpart to "ab" and "ba" in the table above: there the later candidate is "b" at (1, 0),
// its model position behind its pupil position, and the earlier "a" stays.
TEST(Alignment, LaterCandidateOfEqualDistanceWinsOnlyBeforeItsPupilPosition) {
    reset_analysis_state();
    // Candidates 'a' at (1, 0) and then 'b' at (2, 3): both at distance 1, the later has i < j.
    an_find_longest_run(make_text("zab"), make_text("acdb"));
    EXPECT_EQ(state.best_run.length, 1);
    EXPECT_EQ(state.best_run.model_pos, 2);
    EXPECT_EQ(state.best_run.pupil_pos, 3);
}

// Checks everything the classifiers rely on.
void expect_sound(std::string_view model, std::string_view pupil, bool proxies) {
    const Aligned a = align(model, pupil, proxies);
    const std::string what = "'" + std::string(model) + "' / '" + std::string(pupil) + "'";
    const MatchList& found = a.found;
    ASSERT_LE(found.runs(), MAX_RUNS) << what;
    ASSERT_EQ(found.entries[found.used - 1].model_pos, NO_MATCH) << what;
    ASSERT_EQ(found.entries[found.used - 1].length, RUN_SENTINEL) << what;

    // Runs disjoint, in order in both texts, and common to both.
    int model_end = 0, pupil_end = 0;
    for (int k = 0; k < found.runs(); ++k) {
        const Run& r = found.entries[k];
        ASSERT_GE(r.length, 1) << what;
        ASSERT_GE(r.model_pos, model_end) << what;
        ASSERT_GE(r.pupil_pos, pupil_end) << what;
        ASSERT_EQ(model.substr(r.model_pos, r.length), pupil.substr(r.pupil_pos, r.length)) << what;
        model_end = r.model_pos + r.length;
        pupil_end = r.pupil_pos + r.length;
    }
    // The search ended because nothing more matched (unless the list is full).
    if (found.runs() < MAX_RUNS) {
        // Walks the stretches before, between and after the runs; the extra round with k equal to
        // runs() takes the tails. Only stretches at the same place in the order are compared,
        // because a letter may recur across a run, as the "s" of nichts and nichst does around the
        // matched "t".
        int m_from = 0, p_from = 0;
        for (int k = 0; k <= found.runs(); ++k) {
            const bool last = k == found.runs();
            const int m_to = last ? static_cast<int>(model.size()) : found.entries[k].model_pos;
            const int p_to = last ? static_cast<int>(pupil.size()) : found.entries[k].pupil_pos;
            for (int i = m_from; i < m_to; ++i)
                for (int j = p_from; j < p_to; ++j) ASSERT_NE(model[i], pupil[j]) << what;
            if (!last) {
                m_from = found.entries[k].model_pos + found.entries[k].length;
                p_from = found.entries[k].pupil_pos + found.entries[k].length;
            }
        }
    }

    // Aligned texts of equal length that give the inputs back without their fillers.
    const std::string e(text_view(a.e)), f(text_view(a.f));
    ASSERT_EQ(e.size(), f.size()) << what;
    std::string e_plain, f_plain;
    for (char c : e) if (c != FILLER_BYTE) e_plain += c;
    for (char c : f) if (c != FILLER_BYTE) f_plain += c;
    std::string model_in(model), pupil_in(pupil);
    if (proxies) {
        for (char& c : model_in) if (c == ' ') c = BLANK_PROXY;
        for (char& c : pupil_in) if (c == ' ') c = BLANK_PROXY;
    }
    ASSERT_EQ(e_plain, model_in) << what;
    ASSERT_EQ(f_plain, pupil_in) << what;

    // Each run at one aligned position in both; the gaps are exactly the other positions.
    const MatchList& aligned = state.match_list;
    std::vector<bool> covered(e.size(), false);
    for (int k = 0; k < aligned.runs(); ++k) {
        const Run& r = aligned.entries[k];
        ASSERT_EQ(r.model_pos, r.pupil_pos) << what;
        ASSERT_EQ(e.substr(r.model_pos, r.length), model_in.substr(found.entries[k].model_pos, r.length)) << what;
        ASSERT_EQ(e.substr(r.model_pos, r.length), f.substr(r.pupil_pos, r.length)) << what;
        for (int p = r.model_pos; p < r.model_pos + r.length; ++p) covered[p] = true;
    }
    // The entry 0,1000 reaches past the end of the text and would fail the bounds check below, so
    // this case ends here.
    if (aligned.runs() == 0) {
        ASSERT_EQ(gaps_text(), "0,1000") << what;
        return;
    }
    std::vector<bool> in_gap(e.size(), false);
    int last_end = 0;
    for (int g = 0; g < state.gap_table.used; ++g) {
        const Gap& gap = state.gap_table.gaps[g];
        ASSERT_GE(gap.length, 1) << what;
        ASSERT_GE(gap.start, last_end) << what;
        ASSERT_LE(gap.start + gap.length, static_cast<int>(e.size())) << what;
        for (int p = gap.start; p < gap.start + gap.length; ++p) in_gap[p] = true;
        last_end = gap.start + gap.length;
    }
    // Unequal flags mean that a position lies in a run or in a gap, not in both or neither. For
    // Boot, 0, 1 and 3 are covered and 2 is the gap.
    for (std::size_t p = 0; p < e.size(); ++p) ASSERT_NE(covered[p], in_gap[p]) << what << " at " << p;
}

TEST(Alignment, InvariantsOverRandomPairs) {
    std::mt19937 random(20261226);
    const std::string alphabets[] = {"ab", "abc ", "aeinrst", "abcdefghijklmnopqrstuvwxyz", "a b"};
    // The fixed seed repeats the same pairs in each test run. Within ten rounds each of the five
    // alphabets is tried with and without proxies. Lengths range from 0 to MAX_ITEM_LEN, so empty
    // words are possible.
    for (int n = 0; n < 20000; ++n) {
        const std::string& letters = alphabets[n % 5];
        auto word = [&] {
            std::string w(random() % (MAX_ITEM_LEN + 1), ' ');
            for (char& c : w) c = letters[random() % letters.size()];
            return w;
        };
        const std::string model = word(), pupil = word();
        expect_sound(model, pupil, n % 2 == 0);
        // A failed ASSERT leaves only expect_sound, so without this check the loop would go on to
        // the next pair.
        if (HasFatalFailure()) return;
    }
}

TEST(Alignment, EdgesOfTheBuffers) {
    // Eleven separate common runs: the list keeps ten and its end entry.
    expect_sound("abcdefghijkl", "axbxcxdxexfxgxhxixjxkxlx", true);
    EXPECT_EQ(state.match_list.runs(), MAX_RUNS);
    // Runs far apart: 51 aligned positions, none lost.
    expect_sound("zyxwvutsrqponmlkjihgfedcba", "abcdefghijklmnopqrstuvwxyz", true);
    expect_sound("abcdefghijklmnopqrstuvwxyz", "zABCDEFGHIJKLMNOPQRSTUVWXY", true);
    // Only "z" is common, at 25 in the model and 0 in the pupil's word: 25 letters against
    // fillers, the "z", then 25 fillers against capitals make 51.
    EXPECT_EQ(text_len(align("abcdefghijklmnopqrstuvwxyz", "zABCDEFGHIJKLMNOPQRSTUVWXY").e), 51);
    // Real blanks in an unproxied search never overlap the runs already found.
    expect_sound("aba", "b a", false);
}

}  // namespace
