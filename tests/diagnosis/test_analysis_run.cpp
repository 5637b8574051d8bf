#include <gtest/gtest.h>

#include "analysis/kinds.h"
#include "diagnosis/analysis_run.h"
#include "diagnosis/recorder.h"
#include "dg_test_env.h"

namespace {

using Entries = std::vector<std::pair<int, int>>;  // (code, count) in recording order

struct Item {
    const char* model;
    const char* pupil;
    Entries list;  // the item's error list
    int errors;    // its error count
};

// A dictation with typical errors, worked by hand through the three passes.
const Item dictation[] = {
    /* 0 */ {"Haus", "Haus", {}, 0},
    /* 1 */ {"Boot", "boot", {{1, 1}}, 1},
    /* 2 */ {"Maus", "", {{192, 1}}, 1},
    /* 3 */ {"Hund", "Hunt", {{52, 1}, {197, 1}}, 2},
    /* 4 */ {"Hase", "Hase\xEE", {}, 0},
    /* 5 */ {"Vogel", "Xyzqw", {{191, 1}}, 1},
    /* 6 */ {"Tisch", "tisch", {{1, 1}}, 1},
    /* 7 */ {"Sonne", "Sonne", {}, 0},
    /* 8 */ {"zu Hause", "zuhause", {{1, 1}, {182, 1}}, 2},
    /* 9 */ {"Ball", "Bal", {{42, 1}, {196, 1}, {197, 1}}, 3},
    /* 10 */ {"Vater", "Fater", {{1, 1}, {2, 1}, {94, 1}, {198, 1}}, 4},
    /* 11 */ {"Boot", "Bot", {{41, 1}, {196, 1}}, 2},
    /* 12 */ {"Kuh", "Ku", {{193, 1}, {32, 1}, {196, 1}, {197, 1}}, 4},  // 1 of 3 unmatched
    /* 13 */ {"Stadt", "Stad", {{54, 1}, {196, 1}, {197, 1}}, 3},
    /* 14 */ {"Wald", "Wald", {}, 0},
    /* 15 */ {"Haus", "Maus", {{1, 1}, {2, 1}, {198, 1}}, 3},
    /* 16 */ {"Fisch", "Fisch", {}, 0},
    /* 17 */ {"Baum", "", {{192, 1}}, 1},
    /* 18 */ {"Kind", "kind", {{1, 1}}, 1},
    /* 19 */ {"Maus", "Maus\xEE\xEE", {}, 0},
    /* 20 */ {"Auto", "Xyq", {{191, 1}}, 1},
    /* 21 */ {"Schule", "Schule", {}, 0},
};

struct KindExpect {
    int code;
    int listed;
    int total;
    std::vector<int> items;
};

// The records of the kinds found, worked by hand from the table above.
const KindExpect dictation_kinds[] = {
    {1, 6, 6, {1, 6, 8, 10, 15, 18}},
    {2, 2, 2, {10, 15}},
    {3, 1, 1, {12}},
    {4, 2, 2, {9, 11}},
    {5, 2, 2, {3, 13}},
    {9, 1, 1, {10}},
    {18, 1, 1, {8}},
    // 191: 2, 192: 2, 193: 1, 196: 4, 197: 4, 198: 2; the closing call lists the last item.
    {19, 6, 15, {2, 5, 12, 17, 20, 21}},
    {32, 1, 1, {12}},
    {41, 1, 1, {11}},
    {42, 1, 1, {9}},
    {52, 1, 1, {3}},
    {54, 1, 1, {13}},
    {94, 1, 1, {10}},
    {182, 1, 1, {8}},
    {191, 2, 2, {5, 20}},
    {192, 2, 2, {2, 17}},
    {193, 1, 1, {12}},
    {196, 4, 4, {9, 11, 12, 13}},
    {197, 4, 4, {3, 9, 12, 13}},
    {198, 2, 2, {10, 15}},
};

class AnalysisRunTest : public DiagnosisTest {
protected:
    static const dg::kind_record& kind(int code) {
        return dg::records.kind_table[an::kind_index(code)];
    }
    // The run, with the key that confirms the saved file.
    void run_analysis() {
        th::key("Enter");
        const th::Run run = th::run([] { dg::dg_analyse_items(); });
        ASSERT_FALSE(run.waiting) << run.message;
    }
};

TEST_F(AnalysisRunTest, DictationIsRecordedPerKindAndPerItem) {
    set_pupil();
    std::vector<std::pair<std::string, std::string>> items;
    for (const Item& it : dictation) items.emplace_back(it.model, it.pupil);
    set_items(items);
    run_analysis();

    for (std::size_t i = 0; i < std::size(dictation); ++i) {
        SCOPED_TRACE(std::string("item ") + std::to_string(i) + " " + dictation[i].pupil);
        const dg::item_error_list& list = dg::records.item_error_lists[i];
        Entries got;
        for (int e = 0; e < list.entries; ++e)
            got.emplace_back(list.entry[e].code - 1000, list.entry[e].count);
        EXPECT_EQ(got, dictation[i].list);
        const bool last = i + 1 == std::size(dictation);  // marked by group 19's closing
        EXPECT_EQ(list.item, dictation[i].list.empty() && !last ? 0 : 500 + static_cast<int>(i));
        EXPECT_EQ(dg::words.word_table[i].error_count, dictation[i].errors);
    }
    int kinds_found = 0;
    for (const dg::kind_record& k : dg::records.kind_table) kinds_found += k.code != 0;
    EXPECT_EQ(kinds_found, static_cast<int>(std::size(dictation_kinds)) + 1);  // and record 0
    for (const KindExpect& want : dictation_kinds) {
        SCOPED_TRACE(want.code);
        const dg::kind_record& k = kind(want.code);
        EXPECT_EQ(k.code, want.code + 1000);
        EXPECT_EQ(k.listed, want.listed);
        EXPECT_EQ(k.total, want.total);
        std::vector<int> refs;
        for (int r = 0; r < k.listed; ++r) refs.push_back(k.refs[r] - 500);
        EXPECT_EQ(refs, want.items);
    }
    // Over-sign errors: counted per item, never listed.
    EXPECT_EQ(kind(0).code, 1000);
    EXPECT_EQ(kind(0).listed, 2);
    EXPECT_EQ(kind(0).total, 3);
    EXPECT_EQ(kind(0).refs[0], 0);
    // The header was cleared when the file was saved; the file holds the figures.
    const std::vector<uint8_t> file = read_host("DATEN/TAV_D/DIK12_1.FD");
    ASSERT_EQ(file.size(), 8368u + 102u * std::size(dictation));
    EXPECT_EQ(file[114] | file[115] << 8, 15);  // wrongly written items
    EXPECT_EQ(file[116] | file[117] << 8, 30);  // main groups 1 to 19
}

TEST_F(AnalysisRunTest, GroupNineteenClosesWithTheLastItemAsItsReference) {
    // No finding of group 19 at all: the closing call still lists the last item, marks its
    // list without an entry and leaves its error count alone.
    set_pupil();
    set_items({{"Haus", "haus"}, {"Boot", "Boot"}});
    run_analysis();
    EXPECT_EQ(kind(19).code, 1019);
    EXPECT_EQ(kind(19).total, 0);
    EXPECT_EQ(kind(19).listed, 1);
    EXPECT_EQ(kind(19).refs[0], 501);
    EXPECT_EQ(dg::records.item_error_lists[1].item, 501);
    EXPECT_EQ(dg::records.item_error_lists[1].entries, 0);
    EXPECT_EQ(dg::words.word_table[1].error_count, 0);
    EXPECT_EQ(dg::records.current_item, 1);
}

TEST_F(AnalysisRunTest, ListsKeepTheFirstEntriesAndCountAll) {
    // 40 empty answers: 192 lists 37 items and counts 40.
    set_pupil();
    set_items(std::vector<std::pair<std::string, std::string>>(40, {"Haus", ""}));
    run_analysis();
    EXPECT_EQ(kind(192).listed, 37);
    EXPECT_EQ(kind(192).total, 40);
    EXPECT_EQ(kind(192).refs[36], 536);
    EXPECT_EQ(kind(19).listed, 37);
    EXPECT_EQ(kind(19).total, 40);

    // An item with more than nine findings keeps nine; a sum group on a full list changes
    // nothing.
    reset_program();
    dg::records.current_item = 0;
    const int leaves[] = {1, 2, 31, 32, 41, 42, 51, 52, 53, 54, 61};
    for (int code : leaves) dg::FEHLER(static_cast<int16_t>(code), 2, 1);
    dg::FEHLER(5, 8, 1);
    const dg::item_error_list& list = dg::records.item_error_lists[0];
    EXPECT_EQ(list.entries, 9);
    EXPECT_EQ(list.entry[8].code, 1053);
    EXPECT_EQ(dg::words.word_table[0].error_count, 22);
    EXPECT_EQ(kind(5).total, 8);
    // Findings of another mode are not the diagnosis program's.
    dg::FEHLER(1, 1, 3);
    EXPECT_EQ(kind(1).total, 2);
}

TEST_F(AnalysisRunTest, UnknownKindEndsTheProgram) {
    dg::records.current_item = 0;
    th::key("Enter");
    const th::Run run = th::run([] { dg::FEHLER(99, 1, 1); });
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.code, -1);
    EXPECT_EQ(row_of(run.screen, "Fehler in Modul FEHLER"), 24);
    EXPECT_EQ(row_of(run.screen, "f_g=-1 FE_AZ=97"), 10);
}

}  // namespace
