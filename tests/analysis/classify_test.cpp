#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis.h"
#include "call_log.h"

namespace {

using namespace an;

// The folded pass with blanks, as the gate and the classifiers see it.
void align_folded(std::string_view model, std::string_view pupil, Text& e, Text& f) {
    Text a = make_text(model);
    Text b = make_text(pupil);
    an_fold_case(a);
    an_fold_case(b);
    an_align_pass(a, b, false, e, f);
}

TEST(Counters, CaseRuleOfEachProgram) {
    const struct {
        const char* model;
        const char* pupil;
        int diagnosis_small, diagnosis_capital, trainer_small, trainer_capital;
    } cases[] = {
        {"Haus", "haus", 1, 0, 1, 0},
        {"Haus", "Maus", 1, 1, 0, 0},   // a capital against another capital
        {"Pferd", "Ferd", 1, 1, 0, 0},  // P against F
        {"Haus", "aus", 1, 0, 1, 0},    // a capital against a filler counts in both
        {"A", "a", 1, 0, 1, 0},         // no common run: capital against its small letter
        {"Ei", "ed", 1, 0, 1, 0},       // no common run: i against d is no case error
        {"Ei", "xy", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        reset_analysis_state();
        Text e, f;
        an_align_pass(make_text(c.model), make_text(c.pupil), true, e, f);
        an_count_case_errors(e, f, CaseRule::any_difference);
        EXPECT_EQ(state.case_counts[0], c.diagnosis_small) << c.model << " / " << c.pupil;
        EXPECT_EQ(state.case_counts[1], c.diagnosis_capital) << c.model << " / " << c.pupil;
        an_count_case_errors(e, f, CaseRule::not_capital);
        EXPECT_EQ(state.case_counts[0], c.trainer_small) << c.model << " / " << c.pupil;
        EXPECT_EQ(state.case_counts[1], c.trainer_capital) << c.model << " / " << c.pupil;
    }
}

TEST(Counters, WordEdges) {
    const struct {
        const char* model;
        const char* pupil;  // aligned beside the model
        int end, start;
    } cases[] = {
        {"ab", "xy", 1, 1},      // a two-letter part counts once even when both letters differ
        {"a", "x", 0, 0},        // a one-letter part never counts
        {"haus", "hxyz", 2, 0},  // at most half of a part
        {"haus", "xaus", 0, 1},
        {"a b c d e f g h i j kl", "a b c d e f g h i j kx", 1, 0},  // the eleventh word counts
        {"zu hause", "zu#hause", 0, 0},
    };
    for (const auto& c : cases) {
        reset_analysis_state();
        std::string pupil = c.pupil;
        for (char& ch : pupil)
            if (ch == '#') ch = FILLER_BYTE;
        an_count_extra_letters(make_text(c.model), make_text(pupil));
        EXPECT_EQ(state.extra_counts[2], c.end) << c.model << " / " << c.pupil;
        EXPECT_EQ(state.extra_counts[3], c.start) << c.model << " / " << c.pupil;
    }
}

TEST(Counters, OverSignMarksOnlyAtTheEnd) {
    char text[] = "Baum\xEE\xEE";
    EXPECT_EQ(an_strip_over_signs(text), 2);
    EXPECT_STREQ(text, "Baum");
    char inner[] = "B\xEE" "aum";
    EXPECT_EQ(an_strip_over_signs(inner), 0);
    EXPECT_STREQ(inner, "B\xEE" "aum");
}

// The trainer's passes: record_mode 2 collects hints, 3 adds to the tally; the hints pass
// leaves out 195 to 198 except in mode 1.
TEST(Classify, ModesAndHintsPass) {
    const struct {
        int mode;
        bool hints_pass;
        const char* calls;
    } cases[] = {
        {1, false, "193x1 19x1 61x1 62x1 6x2 195x1 197x2"},
        {1, true, "193x1 19x1 61x1 62x1 6x2 195x1 197x2"},
        {2, true, "193x1 19x1 61x1 62x1"},
        {2, false, "193x1 19x1 61x1 62x1 195x1 197x2"},
        {3, true, "193x1 19x1 61x1 62x1 6x2"},
    };
    for (const auto& c : cases) {
        reset_analysis_state();
        state.record_mode = static_cast<std::int16_t>(c.mode);
        Text e, f;
        align_folded("Fuß", "Fuss", e, f);
        CallLog log;
        ASSERT_EQ(an_mismatch_gate(e, f, log), GATE_CLASSIFY_193);
        an_classify_pair(e, f, c.hints_pass, log);
        EXPECT_EQ(log.text(), c.calls) << c.mode << " " << c.hints_pass;
        for (const Call& call : log.calls) EXPECT_EQ(call.mode, c.mode);
    }
}

TEST(Classify, NoSumGroupWhileCollectingHints) {
    reset_analysis_state();
    state.record_mode = 2;
    const struct {
        const char* model;
        const char* pupil;
        const char* calls;
    } cases[] = {
        {"zu Hause", "zuhause", "1x1 182x1"},
        {"Bot", "Boot", "11x1 195x1"},  // 11 has no subgroups and reports itself
        {"Tag", "xyz", "191x1 19x1"},
    };
    for (const auto& c : cases) {
        char model[28] = {}, pupil[28] = {};
        std::string_view(c.model).copy(model, 27);
        std::string_view(c.pupil).copy(pupil, 27);
        CallLog log;
        an_analyse_item(model, pupil, log);
        EXPECT_EQ(log.text(), c.calls) << c.model;
    }
}

TEST(Classify, GateMeasuresTheRatioInSinglePrecision) {
    reset_analysis_state();
    CallLog log;
    Text e, f;
    align_folded("Geburtstag", "Geburzzzag", e, f);
    EXPECT_EQ(an_mismatch_gate(e, f, log), GATE_CLASSIFY);
    EXPECT_EQ(state.mismatch_ratio, 3.0f / 10.0f);

    // No common run: 191 and 19, the ratio of the last pair stays.
    align_folded("Tag", "xyz", e, f);
    EXPECT_EQ(an_mismatch_gate(e, f, log), GATE_STOP);
    EXPECT_EQ(state.mismatch_ratio, 3.0f / 10.0f);
    EXPECT_EQ(log.text(), "191x1 19x1");
}

TEST(Classify, PatternPairsCountOncePerPairing) {
    reset_analysis_state();
    // One gap of two positions: "ee" in the first text, "eh" in the second.
    state.gap_table.gaps[0] = {1, 2};
    state.gap_table.used = 1;
    EXPECT_EQ(an_count_pattern_subst(make_text("xeex"), make_text("xehx"), "eh", "ee", 2), 1);
    EXPECT_EQ(an_count_pattern_subst(make_text("xeex"), make_text("xssx"), "ss", "e", 4), 2);
}

}  // namespace
