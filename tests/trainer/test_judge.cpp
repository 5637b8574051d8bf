#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "analysis/state.h"
#include "tr_test_env.h"
#include "trainer/judge.h"

namespace {

using namespace tr;

class Judge : public TrainerTest {};

using Entries = std::vector<std::pair<int, int>>;
using Tally = std::map<int, int>;

struct Judged {
    int result;
    Entries entries;
    float q;
    Tally tally;
};

Judged judge_pair(const char* model, const char* answer) {
    trainer.header.tally = error_tally{};
    std::snprintf(trainer.model_word, sizeof trainer.model_word, "%s", model);
    std::snprintf(trainer.answer_text, sizeof trainer.answer_text, "%s", answer);
    tr_judge_answer();
    Judged out{judge.hint_list.result, {}, an::state.mismatch_ratio, {}};
    for (int i = 0; i < MAX_HINTS; ++i)
        if (judge.hint_list.entries[i].code != 0)
            out.entries.push_back({judge.hint_list.entries[i].code, judge.hint_list.entries[i].count});
    for (const tally_entry& t : trainer.header.tally)
        if (t.count != 0) out.tally[t.code] = t.count;
    return out;
}

TEST_F(Judge, AnswersGiveResultHintsDeviationAndTally) {
    struct Case {
        const char* model;
        const char* answer;
        int result;
        Entries hints;
        float q;
        Tally tally;
    };
    const Case cases[] = {
        // Case only: the folded texts are equal.
        {"Haus", "haus", 1, {{1, 1}}, 0.0f, {{1, 1}}},
        {"Haus", "HAUS", 1, {{2, 3}}, 0.0f, {{2, 3}}},
        // Blanks only, and blank with case.
        {"Fahrrad", "Fahr rad", 1, {{181, 1}}, 0.0f, {{18, 1}, {181, 1}}},
        {"Haus", "h aus", 2, {{1, 1}, {181, 1}}, 0.0f, {{1, 1}, {18, 1}, {181, 1}}},
        // A short word: the gate's 193 and 19, then the classifier's hint.
        {"Rad", "Rat", 3, {{193, 1}, {19, 1}, {52, 1}}, 1.0f / 3, {{5, 1}, {52, 1}, {193, 1}, {197, 1}}},
        // Nothing specific beside the gate: no hints box.
        {"Rad", "Rab", 1000, {}, 1.0f / 3, {{193, 1}, {197, 1}}},
        {"Boot", "Bot", 1, {{41, 1}}, 0.25f, {{4, 1}, {41, 1}, {196, 1}}},
        // A long word with one wrong letter: no gate entry.
        {"Geburtstag", "Geburdstag", 1, {{51, 1}}, 0.1f, {{5, 1}, {51, 1}}},
        // A long word with 0.3 < q <= 0.5 is no misspelling: the gate alone, tallied in full.
        {"Geburtstag", "Gebutak", 2, {{193, 1}, {19, 1}}, 0.4f,
         {{13, 1}, {133, 1}, {193, 1}, {196, 3}, {197, 1}}},
        // q exactly 0.3 on a long word: no hints, yet wrong (never result 0).
        {"Geburtstag", "Geburxyzag", 1000, {}, 0.3f, {{6, 1}, {15, 1}, {65, 1}, {152, 1}}},
        // No common letter: only 191 is tallied.
        {"Rad", "xyz", 2, {{191, 1}, {19, 1}}, 1.0f, {{191, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + "/" + c.answer);
        const Judged j = judge_pair(c.model, c.answer);
        EXPECT_EQ(j.result, c.result);
        EXPECT_EQ(j.entries, c.hints);
        EXPECT_FLOAT_EQ(j.q, c.q);
        EXPECT_EQ(j.tally, c.tally);
    }
}

TEST_F(Judge, TallyAddsUpOverAnswersAndTheHintTableKnowsEveryCode) {
    judge_pair("Rad", "Rat");
    std::snprintf(trainer.answer_text, sizeof trainer.answer_text, "Rat");
    tr_judge_answer();
    EXPECT_EQ(trainer.header.tally[an::kind_index(52)].count, 2);
    EXPECT_EQ(trainer.header.tally[an::kind_index(193)].code, 193);
    EXPECT_EQ(an::kind_index(193), 193 - 101);  // the gate's entries sit at code - 101

    EXPECT_EQ(judge.hint_table[0].code, 1);
    EXPECT_EQ(judge.hint_table[6].code, 51);
    EXPECT_STREQ(judge.hint_table[6].text + 5, "Ersetze  d  durch  t");
    EXPECT_EQ(judge.hint_table[HINT_TEXTS - 1].code, 197);
    for (const hint_text& h : judge.hint_table) EXPECT_GE(an::kind_index(h.code), 0) << h.text;
}

TEST_F(Judge, FilterCancelsOverlappingHints) {
    auto set = [](Entries e) {
        judge.hint_list = hint_list_t{};
        for (auto [c, n] : e) judge.hint_list.entries[judge.hint_list.result++] = {int16_t(c), int16_t(n)};
    };
    auto codes = [] {
        std::vector<int> out;
        for (int i = 0; i < judge.hint_list.result; ++i) out.push_back(judge.hint_list.entries[i].code);
        return out;
    };
    set({{62, 1}, {61, 1}, {61, 2}});
    tr_filter_hints(62, 61);
    EXPECT_EQ(codes(), (std::vector<int>{62, 999, 61}));
    EXPECT_EQ(judge.hint_list.result, 3);
    set({{144, 2}, {143, 1}, {143, 3}, {143, 5}});
    tr_filter_hints(144, 143);
    EXPECT_EQ(codes(), (std::vector<int>{144, 999, 999, 143}));
    // Only the first nine entries are looked at.
    set({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {62, 1}});
    judge.hint_list.entries[0] = {61, 1};
    tr_filter_hints(62, 61);
    EXPECT_EQ(codes()[0], 61);
}

TEST_F(Judge, FullHintListTakesNoMoreAndAnUnknownKindStops) {
    TrainerRecorder rec;
    for (int k = 0; k < 12; ++k) rec.FEHLER(51, 1, 2);
    EXPECT_EQ(judge.hint_list.result, MAX_HINTS);
    th::key("Enter");
    const auto run = th::run([&] { rec.FEHLER(99, 1, 3); });
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.code, -1);
    EXPECT_EQ(th::row_text(24), "Fehler in Modul FEHLER");

    // While graphics is on the text screen is hidden: the line goes onto the graphics screen.
    start_graphics();
    th::key("Enter");
    const auto on_graphics = th::run([&] { rec.FEHLER(99, 1, 3); });
    EXPECT_EQ(on_graphics.code, -1);
    EXPECT_EQ(gt::rom_text_row(24).substr(0, 22), "Fehler in Modul FEHLER");
}

}  // namespace
