/*
 * Drives the start screen, the fixed questions, the item list and the message boxes with scripted
 * keys, then compares the screen text by row and the codes that come back. The dialog tests share
 * one order: snapshots and keys are queued first, th::run then executes the dialog against that
 * queue, and only afterwards are the captured screens and results read. A run that is still
 * waiting has used up its keys without the dialog ending, so this is checked before the results.
 * The table tests reset the program for each case, because their cases share one fixture. The file
 * stamp test needs no screen and checks only the formatting of packed date and time words.
 */
#include <gtest/gtest.h>

#include "diagnosis/file_stamp.h"
#include "diagnosis/shared_dialogs.h"
#include "diagnosis/start_screen.h"
#include "dg_test_env.h"
#include "toolkit/input.h"

namespace {

using DialogTest = DiagnosisTest;

// Text and colours can only be read while the window stands, so both captures are queued ahead of
// the run. The screen left after the run serves the opposite check: row_of gives -1 there because
// the text is gone.
TEST_F(DialogTest, StartScreen) {
    std::vector<int> attrs;
    // The lambda runs later, inside th::run, and writes to attrs by reference; attrs must
    // therefore live until the run is over.
    pc::headless::snapshot([&] { attrs = {th::attr(4, 4), th::attr(10, 5), th::attr(13, 5)}; });
    const auto shot = shot_then_key("Enter");
    const th::Run run = th::run([] { dg::dg_start_screen(); });
    ASSERT_FALSE(run.waiting) << run.message;
    const std::string& s = *shot;
    EXPECT_EQ(row_of(s, utf8(u8"╔═════════════════════╦")), 0);
    EXPECT_EQ(row_of(s, utf8(u8"║   Lernsoftware      ║  Fehleranalyse")), 4);
    EXPECT_EQ(row_of(s, utf8(u8"╠═════════════════════╩═")), 8);
    EXPECT_EQ(row_of(s, utf8(u8"║    TAVO   Version 1.0")), 10);
    EXPECT_EQ(row_of(s, utf8(u8"╠══════════════════════════════════════════════════════════════════════════════╣")), 16);
    EXPECT_EQ(row_of(s, utf8(u8"║                    < Programmstart mit beliebiger Taste >")), 23);
    // Bright cyan on blue, bright white on blue, inverse.
    EXPECT_EQ(attrs, (std::vector<int>{0x1B, 0x1F, tk::scr.attr_inverse}));
    // The window gives the screen back.
    EXPECT_EQ(row_of(run.screen, "Programmstart"), -1);
}

// Esc has no common meaning: it gives 2 for the output target and 1 for abandoning the entry,
// while the item list question does not take it as an answer and waits for another key. The last
// case goes through the list itself: "j" opens it, Esc closes it, the question returns and "a"
// gives 0.
TEST_F(DialogTest, QuestionsAnswerEscWithTheirFixedCode) {
    const struct {
        const char* what;
        int (*ask)();
        std::vector<std::string_view> keys;
        int result;
    } cases[] = {
        {"output target, Esc", dg::dg_ask_output_target, {"Esc"}, 2},
        {"output target, Drucker", dg::dg_ask_output_target, {"d"}, 1},
        {"abandon entry, Esc", dg::dg_ask_abandon_entry, {"Esc"}, 1},
        {"abandon entry, speichern", dg::dg_ask_abandon_entry, {"s"}, 0},
        {"abandon entry, fortsetzen", dg::dg_ask_abandon_entry, {"e"}, 2},
        {"item list, Esc asks again", dg::dg_offer_item_list, {"Esc", "n"}, 1},
        {"item list, ansehen asks again", dg::dg_offer_item_list, {"j", "Esc", "a"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_program();
        // The length decides how a key is sent: "d" has one character and is typed as text, "Esc"
        // is longer and is looked up as a key name.
        for (auto k : c.keys) k.size() == 1 ? th::type(k) : th::key(k);
        // No case expects -9, so a dialog that never delivered its answer cannot pass by accident.
        int result = -9;
        const th::Run run = th::run([&] { result = c.ask(); });
        ASSERT_FALSE(run.waiting) << run.message;
        EXPECT_EQ(result, c.result);
    }
}

// The snapshot is queued between "j" and Esc, so it shows the list while it is open; "n" then
// answers the question that comes back.
TEST_F(DialogTest, ItemListShowsThePupilTextsUnderTheWordFile) {
    set_pupil();
    set_items({{"Haus", "Haus"}, {"Baum", "Baum"}});
    th::type("j");
    std::string rows;
    // The three rows are joined with one separator each. A row is 80 characters wide, so the
    // second starts at 81 and the third at 162; the checks below add column 15 to these offsets.
    pc::headless::snapshot([&] { rows = th::row(4) + "|" + th::row(6) + "|" + th::row(7); });
    th::key("Esc");
    th::type("n");
    int result = -9;
    const th::Run run = th::run([&] { result = dg::dg_offer_item_list(); });
    ASSERT_FALSE(run.waiting) << run.message;
    EXPECT_EQ(result, 1);
    EXPECT_EQ(rows.substr(15, 14), "   DIKTAT1.#WN");
    EXPECT_EQ(rows.substr(81 + 15, 4), "Haus");
    EXPECT_EQ(rows.substr(162 + 15, 4), "Baum");
}

// Besides the three answers this checks that the path is cut from the left: of the 24 characters
// of C:\SCHULE\KLASSE3A\TAV_D the box shows the last 20, beginning with CHULE.
TEST_F(DialogTest, MakeDirQuestion) {
    const struct {
        std::vector<std::string_view> keys;
        int result;
    } cases[] = {
        {{"Alt-O"}, 1},           // "anlegen" is chosen at the start
        {{"Alt-N", "Alt-O"}, 0},  // "nicht anlegen"
        {{"Esc"}, -1},
    };
    for (const auto& c : cases) {
        reset_program();
        // A value set by the caller, so that the check after the run shows that the dialog leaves
        // the help context as it found it.
        tk::input.help_context = ".PFAD";
        // The first key goes along with the snapshot, so the picture shows the box before that key
        // has changed the selection. The loop below therefore starts at 1.
        const auto shot = shot_then_key(c.keys[0]);
        for (std::size_t i = 1; i < c.keys.size(); ++i) th::key(c.keys[i]);
        // Here -1 is a real answer (Esc), so the starting value has to be a different one.
        int result = -9;
        ASSERT_FALSE(th::run([&] { result = dg::dg_ask_make_dir("C:\\SCHULE\\KLASSE3A\\TAV_D"); }).waiting);
        EXPECT_EQ(result, c.result);
        EXPECT_STREQ(tk::input.help_context, ".PFAD");
        EXPECT_NE(shot->find(" Verzeichnis CHULE\\KLASSE3A\\TAV_D  existiert nicht"), std::string::npos);
    }
}

// The long name has 40 characters, of which the box shows the last 36 behind three dots. The dots
// stand before a short name too, as A.FD shows.
TEST_F(DialogTest, MessageBoxes) {
    const struct {
        const char* what;
        // std::function lets the table mix plain functions with lambdas that supply an argument,
        // such as the list kind 0, 1 or 2 of the hint.
        std::function<void()> show;
        std::vector<std::pair<int, std::string>> rows;  // row, text on it
    } cases[] = {
        {"format error, long name",
         [] { dg::dg_msg_format_error("C:\\SCHULDATEN\\KLASSE_3A\\TAV_D\\DIK12_1.FD"); },
         {{3, " FEHLER:     Die  Datei  mit  dem  Namen      "},
          {4, "    ...CHULDATEN\\KLASSE_3A\\TAV_D\\DIK12_1.FD "},
          {5, " kann nicht eingelesen werden! (Formatfehler) "}}},
        {"format error, short name", [] { dg::dg_msg_format_error("A.FD"); }, {{4, "    ...A.FD "}}},
        {"file damaged", dg::dg_msg_file_damaged,
         {{11, " Datei kann nicht eingelesen werden! "},
          {12, utf8(u8" (beschädigt oder Formatfehler) ")}}},
        {"result data error", dg::dg_msg_result_data_error,
         {{11, " Datenfehler in  der Ergebnis-Datei! "},
          {12, utf8(u8" Option kann nicht ausgeführt werden!")}}},
        {"hint, words", [] { dg::dg_list_hint(0); },
         {{5, " Hinweis:"},
          {7, " Zur Auswahl eines bestimmten Fehlerwortes wird ein"},
          {11, "  Nr.  Original      -  Fehler       Fehlerkat./ Wort"},
          {14, "                        ...weiter mit <ENTER>"}}},
        {"hint, groups", [] { dg::dg_list_hint(1); },
         {{8, utf8(u8" Fenster geöffnet, in welchem alle Fehlergruppen")},
          {11, "  Nr.  Fehlergruppe  Anzahl Worte / Fehlergruppe"}}},
        {"hint, subgroups", [] { dg::dg_list_hint(2); },
         {{7, " Zur Auswahl einer bestimmten Fehleruntergruppe wird"},
          {11, "  Nr.  Untergruppe   Anzahl Worte / Fehlergruppe"}}},
        {"entry key help", [] { dg::dg_entry_key_help(); },
         {{1, " Tastenbelegung:             *Worteingabe*      ^ = CTRL-Taste  "},
          {3, utf8(u8"┌─── Cursorsteuerung ─────────────────────────────────────────┐")},
          {6, utf8(u8"│  Home  = zum Wortanfang        -   Crsr ↓ = Zeile ab        │")},
          {9, utf8(u8"└─────────────────────────────────────────────────────────────┘")},
          {11, utf8(u8"┌── Löschen ───────────────────────────────────────────────────┐")},
          {13, utf8(u8"│ Bksp  = Zeichen vor Cursor     -  ^_Y = ganze Zeile          │")},
          {16, utf8(u8"┌── Sonstiges ────────────────────────────┐")},
          {21, utf8(u8"│ ALT_A = zurück ohne speichern           │")},
          {22, utf8(u8"└─────────────────────────────────────────┘")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_program();
        const auto shot = shot_then_key("Enter");
        ASSERT_FALSE(th::run(c.show).waiting);
        // Comparing the row number catches both a text that is absent (-1) and one that has moved
        // to another line.
        for (const auto& [row, text] : c.rows) EXPECT_EQ(row_of(*shot, text), row) << text;
    }
}

// The words are packed as in DOS directory entries: years since 1980, month and day in the date;
// hours, minutes and two-second units in the time. So 25 is 2005 and prints as "05", year 0 prints
// as "80", and the 29 in the second time (58 seconds) does not appear. The time text ends in a
// blank.
TEST(FileStamp, DateAndTimeWords) {
    const struct {
        uint16_t date, time;
        const char* date_text;
        const char* time_text;
    } cases[] = {
        {(19 << 9) | (3 << 5) | 1, (9 << 11) | (5 << 5), "01.03.99", "09:05 "},
        {(25 << 9) | (3 << 5) | 1, (23 << 11) | (59 << 5) | 29, "01.03.05", "23:59 "},
        {(0 << 9) | (1 << 5) | 31, 0, "31.01.80", "00:00 "},
    };
    for (const auto& c : cases) {
        // Both calls share the buffer, so the date has to be compared before the time is
        // formatted.
        char buf[dg::STAMP_BUF];
        EXPECT_STREQ(dg::dg_format_file_date(c.date, buf), c.date_text);
        EXPECT_STREQ(dg::dg_format_file_time(c.time, buf), c.time_text);
    }
}

}  // namespace
