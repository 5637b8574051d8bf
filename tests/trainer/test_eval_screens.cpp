// The evaluation screens: short evaluation, word tables with their pages, the overview of the
// whole exercise and the exercise header.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "eval_fixture.h"
#include "toolkit/screen.h"
#include "trainer/eval_screens.h"

namespace {

using namespace tr;

class EvalScreens : public EvalTest {};

TEST_F(EvalScreens, ShortEvaluationUsesSingularForOneWordAndOneMinute) {
    struct Case {
        int words, minutes;
        const char* words_row;    // row 13 from column 21
        const char* minutes_row;  // row 15 from column 21
    };
    // The singular forms are padded with a blank, so the text behind them starts in the same
    // column as in the plural.
    const Case cases[] = {
        {1, 1, "Du hast  1    Wort bearbeitet", "und  1    Minute  gearbeitet."},
        {2, 2, "Du hast  2    Wörter bearbeitet", "und  2    Minuten gearbeitet."},
    };
    for (const Case& c : cases) {
        th::reset();
        practised(c.words);
        trainer.header.session.minutes = static_cast<int16_t>(c.minutes);
        trainer.header.session.points = 15;
        // The snapshot is queued before Esc, so it catches the finished screen at the first wait,
        // before the key closes it.
        const auto rows = shot();
        th::key("Esc");
        const th::Run run = th::run([] { tr_short_evaluation(); });
        ASSERT_FALSE(run.waiting) << run.screen;
        ASSERT_EQ(rows->size(), 25u);
        // Ten columns hold "Hallo", two blanks and the first three letters of ANNA.
        EXPECT_EQ((*rows)[7].substr(21, 10), "Hallo  ANN");
        const std::string words_row = c.words_row;
        // Comparing all 40 columns also checks that only blanks follow the text.
        EXPECT_EQ((*rows)[13].substr(21, 40), words_row + std::string(40 - words_row.size(), ' '));
        EXPECT_EQ((*rows)[15].substr(21, 29), c.minutes_row);
        EXPECT_EQ((*rows)[18].substr(21, 38), "Von 15 Punkten hast Du  15   erreicht.");
    }
}

TEST_F(EvalScreens, FiguresAreEmphasised) {
    practised(2);
    std::vector<uint8_t> attrs13;
    pc::headless::snapshot([&] { attrs13 = th::attrs(13); });
    th::key("Esc");
    th::run([] { tr_short_evaluation(); });
    ASSERT_EQ(attrs13.size(), 80u);
    // The text starts at column 21 and "Du hast" with two blanks takes nine columns, so the figure
    // is at 30. It stands out by the normal attribute within inverse text.
    EXPECT_EQ(attrs13[30], tk::scr.attr_normal);
    EXPECT_EQ(attrs13[21], tk::scr.attr_inverse);
}

// Twelve words fit one page; a thirteenth shows after blättern on row 10.
TEST_F(EvalScreens, SessionTablePagesAfterTwelveWords) {
    practised(12);
    auto one_page = shot();
    th::key("Esc");
    th::run([] { tr_session_word_table(2); });
    ASSERT_EQ(one_page->size(), 25u);
    EXPECT_NE((*one_page)[24].find("zurück"), std::string::npos);
    EXPECT_NE((*one_page)[24].find("drucken"), std::string::npos);
    EXPECT_EQ((*one_page)[24].find("blättern"), std::string::npos);
    // The table runs from row 10 to row 21, one word per row, so word 12 fills the last one.
    EXPECT_EQ((*one_page)[21].substr(3, 12), "12  Wort12  ");

    th::reset();
    practised(13);
    // Leaving out word 5 and adding word 14 keeps 13 words in the session, so exactly one has to
    // go to the second page.
    trainer.exercise_words[4].session_passes = 0;  // not in the session, still in the total
    // The copy keeps the text of word 13, which is why the second page shows number 14 next to
    // Wort13. The word count must be raised as well for the new record to belong to the list.
    trainer.exercise_words.at(13) = trainer.exercise_words[12];  // word 14: practised
    trainer.exercise_words.at(13).number = 14;
    trainer.header.word_count = 14;
    const auto first = shot();
    th::key("b");
    // Queued after the b key, so it is taken at the wait that follows the page change.
    const auto second = shot();
    th::key("Esc");
    th::run([] { tr_session_word_table(2); });
    ASSERT_EQ(first->size(), 25u);
    ASSERT_EQ(second->size(), 25u);
    EXPECT_EQ((*first)[6].substr(25, 27), " Sitzungsauswertung Wörter ");
    EXPECT_EQ((*first)[8].substr(3, 30), "Nr. Wort                  Kart");
    EXPECT_EQ((*first)[10].substr(3, 50),
              "1   Wort1" + std::string(27, ' ') + "1" + std::string(8, ' ') + "2    ");
    // Numbers are kept when a word is left out: the fifth line, row 14, shows word 6 and not a
    // renumbered 5.
    EXPECT_EQ((*first)[14].substr(3, 8), "6   Wort");  // word 5 left out
    EXPECT_EQ((*first)[21].substr(3, 10), "13  Wort13");
    EXPECT_NE((*first)[24].find("blättern"), std::string::npos);
    EXPECT_EQ((*second)[10].substr(3, 10), "14  Wort13");
    // The second page has a single word, so the rows below it must be cleared of the first page's
    // lines.
    EXPECT_EQ((*second)[11], (*second)[20]);
    EXPECT_EQ((*second)[11].substr(3, 70), std::string(70, ' '));
}

TEST_F(EvalScreens, PrintingFromTheFirstPageKeepsItThenBlaetternShowsTheRest) {
    practised(13);
    th::keys({"d", "o"});
    // Taken after d and o are used up, when printing is over and the table waits again.
    const auto kept = shot();
    th::key("b");
    const auto second = shot();
    th::key("z");
    const th::Run run = th::run([] { tr_session_word_table(2); });
    ASSERT_FALSE(run.waiting) << run.screen;
    ASSERT_EQ(kept->size(), 25u);
    EXPECT_EQ((*kept)[21].substr(3, 10), "12  Wort12");
    EXPECT_EQ((*second)[10].substr(3, 10), "13  Wort13");
    EXPECT_EQ((*second)[22].substr(1, 77), std::string(77, ' '));
    const std::string printed = th::printer_bytes();
    // Word 13 is not on the page shown when d is pressed, so the printout covers the whole list
    // and not just the visible rows.
    EXPECT_NE(printed.find("\t13  Wort13"), std::string::npos);
    EXPECT_EQ(printed.back(), '\f');
}

TEST_F(EvalScreens, AuswahlHeaderShowsCardLabelsAndParameters) {
    practised(1);
    auto& h = trainer.header;
    h.type = AUSWAHL;
    // Six cards in fields of 11 columns. Types 2, 3 and 9 show their parameter, type 1 its label
    // without a number. Type 7 leaves its field blank, hence the 15 blanks: 4 to fill the field of
    // type 1 and 11 for the empty one.
    h.card_rows = {card_row{2, 50}, {3, 5}, {9, 4}, {1, 0}, {7, 0}, {11, 0}};
    const auto rows = shot();
    th::key("Esc");
    th::run([] { tr_total_overview(); });
    ASSERT_EQ(rows->size(), 25u);
    EXPECT_EQ((*rows)[1].substr(2, 75),
              " Name: MUSTERMANNSchüler_Nr.: 999   Übung: gw1  Üb_Nr.: 9  Datum: 24.12.26 ");
    EXPECT_EQ((*rows)[3].substr(14, 7), "Auswahl");
    EXPECT_EQ((*rows)[3].substr(75, 1), "3");
    EXPECT_EQ((*rows)[5].substr(3, 75),
              "Übgen:  Blitzl:50  Zeit_l:5   Viel_w:4   Eig_st:" + std::string(15, ' ') + "Abschr" +
                  std::string(6, ' '));
    // CP437 line characters: a left junction, 78 horizontal strokes and a right junction make up
    // the full 80 columns.
    EXPECT_EQ((*rows)[6], "\xC3" + std::string(78, '\xC4') + "\xB4");
}

// The list's name stands before "Üb_Nr.:" without its extension overwriting the label.
TEST_F(EvalScreens, HeaderKeepsTheRunNumberLabelWhole) {
    // One name shorter than the field, one of the usual kind, and one that is too long for it.
    for (const char* file : {"s1.#wx", "gw1.#wx", "langname.#wn"}) {
        SCOPED_TRACE(file);
        practised(1);
        std::snprintf(trainer.header.word_file_name, sizeof trainer.header.word_file_name, "%s", file);
        const auto rows = shot();
        th::key("Esc");
        th::run([] { tr_total_overview(); });
        ASSERT_EQ(rows->size(), 25u);
        const std::string name(file, std::string_view(file).find('.'));
        // The name field is five columns wide: s1 is padded with three blanks and langname is cut
        // to langn, so the label after it starts in the same column each time.
        EXPECT_EQ((*rows)[1].substr(38, 21), "Übung: " + (name + "     ").substr(0, 5) + "Üb_Nr.: 9");
    }
}

TEST_F(EvalScreens, TotalOverviewShowsFiguresAndEscPrintsNothing) {
    practised(2);
    auto& t = trainer.header.totals;
    // Consistent figures: 6 + 2 = 8, 3 / 6 = 50 % and 2 / 3 = 67 % rounded.
    t.minutes = 35, t.f2_presses = 4, t.errors = 3, t.passes = 6, t.corrections = 2;
    t.passes_and_corrections = 8, t.fq1 = 50, t.fq2 = 67, t.points = 5;
    const auto rows = shot();
    th::key("Esc");
    const th::Run run = th::run([] { tr_total_overview(); });
    ASSERT_FALSE(run.waiting) << run.screen;
    // This screen can also print, so leaving it with Esc must not send a single byte.
    EXPECT_EQ(th::printer_bytes(), "");
    ASSERT_EQ(rows->size(), 25u);
    EXPECT_EQ((*rows)[9].substr(10, 62), "Wörter bearbeitet:" + std::string(16, ' ') + "2" + std::string(5, ' ') +
                                              "Gesamtübungszeit: 35  ");
    EXPECT_EQ((*rows)[15].substr(10, 64), "Wortdurchgänge: 6    Verbesserungen:  2     Wort_d_g + Verb.: 8 ");
    EXPECT_EQ((*rows)[17].substr(72, 2), "50");
    EXPECT_EQ((*rows)[21].substr(10, 30), "5   Punkt(e)  von  15  Punkten");
}

}  // namespace
