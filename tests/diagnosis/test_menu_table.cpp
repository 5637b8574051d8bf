#include <gtest/gtest.h>

#include <string>

#include "analysis/kinds.h"
#include "dg_test_env.h"
#include "fd_golden.h"
#include "diagnosis/help_keys.h"
#include "diagnosis/menu_table.h"
#include "support/harness.h"
#include "toolkit/input.h"
#include "toolkit/menu_bar.h"

namespace {

using MenuTable = DiagnosisTest;

// Whether some row of the page holds text.
bool shown(const std::string& text) {
    for (int r = 0; r < 25; ++r)
        if (th::row(r).find(text) != std::string::npos) return true;
    return false;
}

TEST_F(MenuTable, EachEntryRunsItsOwnHandlerUnderItsOwnHelpKey) {
    struct Case {
        int menu, item;
        const char* help_key;   // in force when the handler first waits
        const char* first_text; // what its first screen shows
    };
    const Case cases[] = {
        {dg::MENU_DATEI, 0, dg::help_keys::TEXTFORMAT, "Bitte bestimmen Sie das Format"},
        {dg::MENU_DATEI, 2, dg::help_keys::PFAD, "Laufwerk/Verzeichnis der Tavo_Sch"},
        {dg::MENU_DATEI, 3, dg::help_keys::ENDE, "Das Programm soll beendet werden!"},
        {dg::MENU_DIENST, 3, dg::help_keys::FARBE, "Bildschirmfarben ändern"},
        {dg::MENU_DIENST, 5, dg::help_keys::MAKEDIR, "TAVO_Verzeichnisse angelegen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_text);
        reset_program();
        dg::dg_build_menu_bar();
        std::string help;
        bool first_screen = false;
        // The callback has to be in place before th::run starts. It copies the help key and the
        // screen check into locals at the wait, because they are compared only after the run has
        // returned.
        pc::headless::snapshot([&] {
            help = tk::input.help_context;
            first_screen = shown(c.first_text);
        });
        const th::Run r = th::run([&c] { dg::dg_run_menu_entry(c.menu, c.item); });
        // No keys are queued, so a handler that opens its screen must end up waiting; one that
        // returned at once fails here.
        EXPECT_TRUE(r.waiting) << r.message;
        EXPECT_TRUE(first_screen);
        EXPECT_EQ(help, c.help_key);
    }
}

// Gesamtanalyse stores its key only after the guard: its file choice shows the page of the
// choice, the output question that of the full analysis.
TEST_F(MenuTable, FullAnalysisStoresItsKeyAfterTheGuard) {
    an::an_build_group_tables();
    fd::Header h;
    h.wrong_items = 1;
    write_host("DATEN/TAV_D/DIK12_1.FD", fd::file_bytes(h, {{"Rad", "Rat", 1}}, {{1, {1, 1, 1, {0}}}}, {{}}));
    dg::dg_build_menu_bar();
    std::string at_choice, at_question;
    bool question = false;
    pc::headless::snapshot([&] { at_choice = tk::input.help_context; });
    th::key("Enter");  // the only file
    pc::headless::snapshot([&] {
        at_question = tk::input.help_context;
        question = shown("Wo  soll  die  Ausgabe  erfolgen?");
    });
    th::key("Esc");
    const th::Run r = th::run([] { dg::dg_run_menu_entry(dg::MENU_AUSWERTEN, 2); });
    EXPECT_FALSE(r.waiting) << r.message << r.screen;
    EXPECT_EQ(at_choice, dg::help_keys::DATWAHL);
    EXPECT_TRUE(question);
    EXPECT_EQ(at_question, dg::help_keys::ANALYSE_UG);
}

TEST_F(MenuTable, BarShowsTheEntriesTextsAndOutsideTheMenusNothingRuns) {
    dg::dg_build_menu_bar();
    for (int m = 0; m < dg::MENU_COUNT; ++m) {
        const tk::menu_column& column = tk::menu.menu_columns[m];
        for (int i = 0; i < column.count; ++i)
            EXPECT_STREQ(column.entries[i], dg::dg_menu_entry(m, i)->text) << m << "," << i;
        // One past the last item must give null, so table and bar agree on their length as well as
        // on the texts.
        EXPECT_EQ(dg::dg_menu_entry(m, column.count), nullptr);
    }
    // MENU_COUNT is one past the last menu index. The marker text shows that such a call leaves
    // the help key alone too.
    tk::input.help_context = "unchanged";
    const th::Run r = th::run([] { dg::dg_run_menu_entry(dg::MENU_COUNT, 0); });
    EXPECT_FALSE(r.waiting);
    EXPECT_STREQ(tk::input.help_context, "unchanged");
}

}  // namespace
