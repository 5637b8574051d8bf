/*
 * Cancels two data entry workflows with Esc at their first selection and checks that nothing of a
 * previously loaded evaluation stays in the shared header, where it could mix with the next
 * pupil's data.
 */
#include <gtest/gtest.h>

#include "diagnosis/data_entry_flow.h"
#include "dg_test_env.h"

namespace {

using DataEntryFlowTest = DiagnosisTest;

// A pupil error file loaded for evaluation, as Auswerten leaves it.
void loaded_evaluation() {
    // The values are all non-zero or non-empty, so a field that was not cleared shows up.
    dg::header.item_count = 5;
    dg::header.wrong_items = 3;
    dg::header.trainer_mark = 1;
    std::snprintf(dg::header.surname, sizeof dg::header.surname, "MUSTER");
}

TEST_F(DataEntryFlowTest, CancelledWorkflowsLeaveNoMixedHeader) {
    std::filesystem::create_directories(host("DATEN/WORT_D"));
    std::filesystem::create_directories(host("DATEN/NOTIZ_D"));
    const struct {
        const char* what;
        void (*flow)();
    } cases[] = {
        {"own test, selector cancelled", [] {
             char path[51] = {};
             dg::dg_own_test_entry(path);
         }},
        {"change, chooser cancelled", [] { dg::dg_change_pupil_data(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled again for each case, since the workflow before has already emptied the header and
        // the next check would pass without testing anything.
        loaded_evaluation();
        th::key("Esc");
        ASSERT_FALSE(th::run(c.flow).waiting);
        EXPECT_EQ(dg::header.item_count, 0);
        EXPECT_EQ(dg::header.wrong_items, 0);
        EXPECT_EQ(dg::header.trainer_mark, 0);
        EXPECT_STREQ(dg::header.surname, "");
    }
}

}  // namespace
