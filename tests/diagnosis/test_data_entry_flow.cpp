#include <gtest/gtest.h>

#include "analysis/kinds.h"
#include "diagnosis/data_entry_flow.h"
#include "diagnosis/evaluation.h"
#include "diagnosis/free_text_flow.h"
#include "diagnosis/test_run.h"
#include "dg_test_env.h"
#include "fd_golden.h"

namespace {

class DataEntryFlowTest : public DiagnosisTest {
protected:
    void SetUp() override {
        DiagnosisTest::SetUp();
        an::an_build_group_tables();
        std::filesystem::create_directories(host("DATEN/WORT_D"));
        std::filesystem::create_directories(host("DATEN/NOTIZ_D"));
    }
    // A pupil error file loaded for evaluation, as Auswerten leaves it: one wrong word, made
    // by the trainer.
    void loaded_evaluation() {
        fd::Header h;
        h.wrong_items = 1;
        h.trainer_mark = 1;
        write_host("DATEN/TAV_D/DIK12_1.FD", fd::file_bytes(h, {{"Rad", "Rat", 1}}, {{1, {1, 1, 1, {0}}}}, {{}}));
        const th::Run r = th::run([] {
            ASSERT_EQ(dg::dg_load_analysis_file_at("C:\\DATEN\\TAV_D\\DIK12_1.FD"), 0);
            dg::dg_fill_main_counts();
            dg::dg_fill_group_entries();
        });
        ASSERT_FALSE(r.waiting) << r.message;
    }
};

// The loaded evaluation lives on while a workflow is cancelled before it has replaced the word
// table, so Esc in the file selector loses nothing.
TEST_F(DataEntryFlowTest, WorkflowsCancelledBeforeTheirWordsKeepTheEvaluation) {
    const struct {
        const char* what;
        std::vector<std::string_view> keys;
        void (*flow)();
    } cases[] = {
        {"own test, selector cancelled", {"Esc"}, [] {
             char path[51] = {};
             dg::dg_own_test_entry(path);
         }},
        {"free text, selector cancelled", {"Enter", "Esc"}, [] {
             char path[51] = {};
             dg::dg_free_text_entry(path);
         }},
        {"test run, selector cancelled", {"Esc"}, [] {
             char path[51] = {};
             dg::dg_test_run(path);
         }},
        {"change, chooser cancelled", {"Esc"}, [] { dg::dg_change_pupil_data(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_program();
        an::an_build_group_tables();
        loaded_evaluation();
        for (std::string_view k : c.keys) th::key(k);
        const th::Run r = th::run(c.flow);
        ASSERT_FALSE(r.waiting) << r.message << r.screen;
        EXPECT_EQ(dg::header.item_count, 1);
        EXPECT_EQ(dg::header.wrong_items, 1);
        EXPECT_STREQ(dg::header.surname, "MUSTER");
        EXPECT_STREQ(dg::words.word_table[0].pupil, "Rat");
        EXPECT_EQ(an::group_tables.main_group_table[1].count, 1);
        EXPECT_EQ(dg::dg_group_count(1), 1);
    }
}

// Once the word file has replaced the word table the evaluation is gone, and nothing of its
// header (the trainer mark, the counts) is mixed into the new work.
TEST_F(DataEntryFlowTest, AWordFileReplacesTheEvaluationWhole) {
    loaded_evaluation();
    th::write_file(host("DATEN/WORT_D/TEST.#WN"), "Haus\r\nMaus\r\n");
    th::key("Ctrl-Y");
    th::type("TEST.#WN");
    th::keys({"Enter", "n", "Esc"});  // no item list; the pupil choice cancelled
    char path[51] = {};
    const th::Run r = th::run([&] { dg::dg_own_test_entry(path); });
    ASSERT_FALSE(r.waiting) << r.message << r.screen;
    EXPECT_EQ(dg::header.item_count, 2);
    EXPECT_STREQ(dg::header.word_file, "TEST.#WN");
    EXPECT_EQ(dg::header.wrong_items, 0);
    EXPECT_EQ(dg::header.trainer_mark, 0);
    EXPECT_STREQ(dg::header.surname, "");
    EXPECT_EQ(an::group_tables.main_group_table[1].count, 0);
    EXPECT_EQ(dg::dg_group_count(1), 0);
}

}  // namespace
