/*
 * Checks the figures worked out from practice counters: error and correction percentages, points,
 * minutes and passes per minute. Counters are put into the word records, tr_session_figures() sums
 * them into the header's session block, and the minutes and totals functions build on that block,
 * so they are called after it or with its fields set by hand. Everything lives in the global
 * trainer state, which is why the table loops reset it before each case.
 */
#include <gtest/gtest.h>

#include "fc_golden.h"
#include "tr_test_env.h"
#include "trainer/figures.h"

namespace {

using namespace tr;

class Figures : public TrainerTest {};

// Session counters spread over two words; the figures come from their sums.
void set_session(int passes, int errors, int corrections) {
    trainer.header.word_count = 2;
    exercise_word& a = trainer.exercise_words[0];
    exercise_word& b = trainer.exercise_words[1];
    // An odd number gives the first word the extra pass: 3 becomes 2 and 1, while 1 becomes 1 and
    // 0, so only one word then counts as worked.
    a.session_passes = static_cast<int16_t>(passes - passes / 2);
    b.session_passes = static_cast<int16_t>(passes / 2);
    a.session_errors = static_cast<int16_t>(errors);
    a.session_corrections = static_cast<int16_t>(corrections);
}

TEST_F(Figures, SessionQuotientsAndPoints) {
    // fq1 is errors per hundred passes and fq2 corrections per hundred errors, both rounded to
    // whole numbers. For 3 passes, 2 errors and 1 correction that is 66.67, so 67, and 50. Without
    // errors fq2 is 0, so nothing is divided by zero.
    struct Case {
        int passes, errors, corrections;
        int fq1, points, fq2, worked;
    };
    const Case cases[] = {
        {8, 1, 1, 13, 12, 100, 2},  // 12.5 rounds up
        {3, 1, 0, 33, 8, 0, 2},     // 33.33
        {3, 2, 1, 67, 2, 50, 2},    // 66.67
        {200, 57, 0, 29, 9, 0, 2},  // exactly 28.5, which floating point would give as 28
        {4, 0, 0, 0, 15, 0, 2},     // no errors
        {1, 0, 0, 0, 15, 0, 1},
        {0, 0, 3, 0, 15, 0, 0},     // corrections without passes (a tampered file): no division
    };
    for (const Case& c : cases) {
        reset_trainer_state();
        set_session(c.passes, c.errors, c.corrections);
        tr_session_figures();
        const session_figures& s = trainer.header.session;
        SCOPED_TRACE(testing::Message() << c.passes << "/" << c.errors << "/" << c.corrections);
        EXPECT_EQ(s.passes, c.passes);
        EXPECT_EQ(s.passes_and_corrections, c.passes + c.corrections);
        EXPECT_EQ(s.fq1, c.fq1);
        EXPECT_EQ(s.points, c.points);
        EXPECT_EQ(s.fq2, c.fq2);
        EXPECT_EQ(s.words_worked, c.worked);
    }
}

TEST_F(Figures, PointThresholds) {
    // Mostly pairs on either side of a step: 2 still earns 15 points and 3 only 14; 74 earns 1 and
    // 75 none.
    const int table[][2] = {{0, 15}, {2, 15}, {3, 14}, {9, 13}, {10, 12}, {54, 4}, {55, 3},
                            {61, 3}, {62, 2}, {67, 2}, {68, 1}, {74, 1}, {75, 0}, {100, 0}};
    for (const auto& [fq1, points] : table) EXPECT_EQ(tr_points(fq1), points) << fq1;
}

TEST_F(Figures, MinutesAndPassesPerMinute) {
    // Minutes are whole minutes rounded down but at least 1, even for a negative span: 119000 ms
    // gives 1, 120000 gives 2. The rate counts corrections too and is also cut: (25 + 5) / 4 = 7.5
    // gives 7.
    const struct {
        int64_t ms;
        int passes, corrections, minutes, per_minute;
    } cases[] = {
        {59000, 1, 0, 1, 1},   {119000, 1, 0, 1, 1}, {120000, 1, 0, 2, 0},
        {240000, 25, 5, 4, 7}, {0, 0, 0, 1, 0},      {-5000, 2, 0, 1, 2},
    };
    for (const auto& c : cases) {
        reset_trainer_state();
        // A start other than 0 shows that the span is used: with 119000 ms the end is 120000,
        // which taken alone would give 2 minutes.
        trainer.session_start_ms = 1000;
        trainer.session_end_ms = 1000 + c.ms;
        set_session(c.passes, 0, c.corrections);
        tr_session_figures();
        tr_session_minutes(1);
        EXPECT_EQ(trainer.header.session.minutes, c.minutes) << c.ms;
        // Mode 1 sets only the minutes; the rate stays 0 until the call with mode 2.
        EXPECT_EQ(trainer.header.session.passes_per_minute, 0);
        tr_session_minutes(2);
        EXPECT_EQ(trainer.header.session.passes_per_minute, c.per_minute) << c.ms;
    }
}

TEST_F(Figures, TotalsFromTheRecordsMinutesAndF2Accumulate) {
    set_session(5, 0, 0);
    trainer.exercise_words[0].total_passes = 10;
    trainer.exercise_words[0].total_errors = 3;
    trainer.exercise_words[0].total_corrections = 4;
    trainer.exercise_words[1].total_passes = 2;
    trainer.header.totals.passes = 999;  // rebuilt, not added to
    trainer.header.totals.minutes = 7;
    trainer.header.totals.f2_presses = 3;
    trainer.header.session.minutes = 2;
    // Passes, errors and corrections are summed afresh from the records, whereas minutes are
    // carried on: 7 stored plus 2 from the session gives 9. fq2 may exceed 100, as 4 corrections
    // for 3 errors give 133.
    tr_total_figures();
    const total_figures& t = trainer.header.totals;
    EXPECT_EQ(t.passes, 12);
    EXPECT_EQ(t.errors, 3);
    EXPECT_EQ(t.corrections, 4);
    EXPECT_EQ(t.words_worked, 2);
    EXPECT_EQ(t.passes_and_corrections, 16);
    EXPECT_EQ(t.fq1, 25);
    EXPECT_EQ(t.points, 9);
    EXPECT_EQ(t.fq2, 133);
    EXPECT_EQ(t.minutes, 9);
    EXPECT_EQ(t.f2_presses, 3);

    // Encoding the header shows that the three sums were also stored as tally totals; the image
    // serves only to read 16-bit values at file offsets.
    std::vector<uint8_t> bytes;
    tr_encode_header(trainer.header, bytes);
    fc::Image img(0);
    img.bytes.assign(bytes.begin(), bytes.end());
    EXPECT_EQ(img.get16(fc::TALLY_TOTALS), 12);
    EXPECT_EQ(img.get16(fc::TALLY_TOTALS + 2), 3);
    EXPECT_EQ(img.get16(fc::TALLY_TOTALS + 4), 4);
    EXPECT_EQ(img.get16(fc::TOTALS + 12), 25);  // FQ1 at 598
    EXPECT_EQ(img.get16(fc::TOTALS + 16), 9);   // minutes at 602
}

TEST_F(Figures, NothingToEvaluateIsSaid) {
    const auto run = th::run([] { EXPECT_EQ(tr_check_eval_data(), 1); });
    // No key is queued, so the message is still waiting and can be read from the screen.
    EXPECT_TRUE(run.waiting);
    EXPECT_EQ(th::row(4).substr(13, 46), "│ ACHTUNG: Keine Auswertungsdaten verfügbar! │")
        << run.screen;
    // A single pass or correction is enough: the check returns 0 and shows nothing, so it can be
    // called outside th::run.
    trainer.header.session.passes_and_corrections = 1;
    EXPECT_EQ(tr_check_eval_data(), 0);
}

}  // namespace
