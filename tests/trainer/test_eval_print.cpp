// The evaluation printouts: prompt, header block, word tables with their page ends, the
// figures of the whole exercise and the text viewer's lines, as printer bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "eval_fixture.h"
#include "platform/printer.h"
#include "toolkit/input.h"
#include "toolkit/services.h"
#include "trainer/eval_print.h"

namespace {

using namespace tr;

// The printer's strings and formats as the printouts are laid out.
const std::string RULE = "\n\t========================================================================\n";
const std::string RULE_AFTER = "\n\n\t========================================================================\n";

// The values go through C varargs, so strings must be passed as c_str(). Output beyond 255
// characters is cut.
std::string fmt(const char* format, auto... values) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, values...);
    return buf;
}

// The block of the practised fixture: ANNA MUSTERMANN, Eigenstart, n words, 3 compartments.
std::string header_block(int words) {
    return RULE + fmt("\n\tVorname  : %-10sName: %-19sSchueler_Nr: %-4s", "ANNA", "MUSTERMANN", "999") +
           fmt("\n\n\tÜbungsart: %-10s ", "Eigenstart") +
           fmt("\n\n\tÜbungswörter: %-6i  Karteifächer: %-2i", words, 3) +
           fmt("\n\n\n\tDie Übung ist abgespeichert unter dem Dateinamen   %s", "gw1999_9") +
           fmt("\n\n\tDatum der Übung: %s  ", "24.12.26") + RULE_AFTER;
}

// The column line and one line per word "Wort<i>" (compartment 1 and the counters given),
// with a form feed after each 55th line counted from 28, and one at the end.
std::string word_lines(int words, int passes, int errors, int corrections) {
    std::string s = "\n\n\tNr. Wort                 Karteistand  Durchgänge  Fehler  Verbesserungen";
    s += "\n\t------------------------------------------------------------------------\n";
    for (int i = 1, lines = 28; i <= words; ++i) {
        s += fmt("\t%-4i%-30s%-10i%-10i%-10i%-4i", i, ("Wort" + std::to_string(i)).c_str(), 1, passes,
                 errors, corrections);
        s += "\n";
        if (++lines % 55 == 0) s += "\f";
    }
    return s + "\f";
}

std::string session_word_printout(int words) {
    std::string s = header_block(words) + "\n";  // kind 999: no title
    s += "\tÜberblick über die Auswertung der letzten Sitzung";
    s += "\n\t-------------------------------------------------\n";
    s += "\n\tbearb_Wörter    Dg/min     Dg+Verb       Üb_Wdh  FQ1     Pkte";
    s += "\n\t          Üb_zeit     Fehler      Dg   Verb.            FQ2";
    s += "\n\t----------------------------------------------------------------\n\t\t";
    s += fmt("%-5i%-5i%-5i%-6i%-5i%-5i%-6i%-7i%-5i%-5i%-2i", words, 2, 0, 0, 0, 0, 0, 0, 0, 0, 7);
    s += RULE_AFTER;
    s += "\n\tSitzungsauswertung der Übungswörter der Übung gw1.#wx";
    s += "\n\t---------------------------------------------\n";
    return s + word_lines(words, 2, 1, 1);
}

std::string whole_word_printout(int words, int minutes, int points) {
    std::string s = header_block(words) + "\n";
    s += "\tÜberblick über die Auswertung der gesamten Übung gw1.#wx";
    s += "\n\t------------------------------------------------\n";
    s += "\n\tbearb_Wörter               Dg+Verb       Üb_Wdh  FQ1     Pkte";
    s += "\n\t          Üb_zeit     Fehler      Dg   Verb.            FQ2";
    s += "\n\t----------------------------------------------------------------\n\t\t";
    s += fmt("%-5i%-10i%-6i%-5i%-5i%-6i%-7i%-5i%-5i%-2i", words, minutes, 0, 0, 0, 0, 0, 0, 0, points);
    s += RULE_AFTER;
    s += "\n\n\n\tAuswertung aller Übungswörter der Übung gw1.#wx";
    s += "\n\t---------------------------------------\n";
    return s + word_lines(words, 3, 2, 1);
}

class EvalPrint : public EvalTest {
protected:
    // Runs fn with the keys given; the printer bytes.
    static std::string printed(std::initializer_list<std::string_view> keys, void (*fn)()) {
        // The keys must be queued before the run, since the function reads them while it prints.
        // fn is a plain function pointer, so a lambda passed here cannot capture anything.
        th::keys(keys);
        const th::Run run = th::run(fn);
        // A run that still waits has used up its keys at a prompt the test did not expect; the
        // screen in the message shows which one.
        EXPECT_FALSE(run.waiting) << run.screen;
        return th::printer_bytes();
    }
};

TEST_F(EvalPrint, SessionWordTableBreaksThePageAfterTwentySevenWords) {
    for (int words : {27, 28}) {
        // The whole byte stream is compared, so nothing printed for the previous count may remain.
        th::reset();
        practised(words);
        const std::string bytes = printed({}, [] { tr_print_word_table(0); });
        EXPECT_EQ(bytes, session_word_printout(words)) << words;
    }
}

TEST_F(EvalPrint, WordOnlyPractisedBeforeIsLeftOutOfTheSessionPrintout) {
    practised(28);
    // Index 3 is word 4. Of 28 words 27 are left, and the last of them has number 28. The page
    // break counts printed lines, not word numbers; by number it would fall before word 28 and
    // leave a single form feed at the end.
    trainer.exercise_words[3].session_passes = 0;  // still has total passes
    const std::string bytes = printed({}, [] { tr_print_word_table(0); });
    EXPECT_EQ(bytes.find("\tWort4 "), std::string::npos);
    EXPECT_EQ(bytes.find("Wort4  "), std::string::npos);
    // 27 word lines now fit the first page: one form feed after word 28, one at the end.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\f\f");
}

TEST_F(EvalPrint, WholeExerciseWordTableUsesTheTotals) {
    for (int words : {2, 28}) {
        th::reset();
        practised(words);
        auto& t = trainer.header.totals;
        t.minutes = 41, t.points = 12;
        const std::string bytes = printed({}, [] { tr_print_word_table(1); });
        EXPECT_EQ(bytes, whole_word_printout(words, 41, 12)) << words;
    }
}

TEST_F(EvalPrint, AuswahlHeaderPrintsCardRowsByType) {
    practised(1);
    trainer.header.type = AUSWAHL;
    // Each entry is a type and its parameter. Type 2 gives "Blitzl: 50" and type 9 "Viel_w: 4",
    // while types 5, 6 and 10 print just their names. Type 7 prints nothing and leaves no gap
    // between its neighbours.
    trainer.header.card_rows = {card_row{2, 50}, {7, 0}, {9, 4}, {5, 0}, {6, 0}, {10, 0}};
    const std::string bytes = printed({}, [] { tr_print_word_table(0); });
    EXPECT_NE(bytes.find("\n\n\tÜbungsart: Auswahl    \n\tÜbgen:  Blitzl: 50  Viel_w: 4  Fehl_b R_w_s Mix_w "
                         "\n\n\tÜbungswörter: 1       Karteifächer: 3 "),
              std::string::npos)
        << bytes;
}

TEST_F(EvalPrint, TotalFiguresAfterThePrompt) {
    practised(2);
    auto& t = trainer.header.totals;
    // The values follow the member order of the struct, so reordering its members breaks this
    // line. They agree with each other: 6 passes + 2 corrections = 8, 3 errors / 6 passes = 50 %,
    // and 2 corrections / 3 errors = 67 % rounded.
    t = total_figures{6, 3, 2, 2, 8, 5, 50, 67, 35, 4};
    const std::string bytes = printed({"o"}, [] { tr_print_total_figures(); });
    const std::string expected =
        header_block(2) + "\n\n\tGesamtauswertung der Hauptfehler der Übung  gw1.#wx" + "\n\t" +
        std::string(42, '-') + "\n" + "\n\n\tWörter bearbeitet: 2   " +
        "\n\n\tGesamtübungszeit in Minuten: 35  " + "\n\n\tGesamt_Aufgabenwiederholungen: 4   " +
        "\n\n\n\tFehler: 3   " + "\n\n\n\tSumme Wortdurchgänge + Verbesserungen: 8   " +
        "\n\n\tSumme Wortdurchgänge: 6   " + "\n\n\tVerbesserungen: 2   " +
        "\n\n\n\tFehlerquotient_1: (Fehler/Wortdurchgänge) * 100:   50  " +
        "\n\n\t    < je kleiner der Wert, desto besser ist die Qualität der Übung >" +
        "\n\n\n\tFehlerquotient_2: (Verbesserungen/Fehler) * 100:   67  " +
        "\n\n\t    < z. B. bedeutet 150: Auf  1 Fehler kommen  1,5  Verbesserungen >" +
        "\n\n\n\n\t5   Punkt(e)  von  15  Punkten" + "\f";
    EXPECT_EQ(bytes, expected);
}

// Nothing is printed when the prompt is cancelled or the printer stays not ready; 'w' on
// the not-ready box prints all the same; the general sequence goes first when set.
TEST_F(EvalPrint, PromptCancelNotReadyAndGeneralSequence) {
    struct Case {
        std::vector<std::string_view> keys;
        bool offline;
        const char* general_seq;
        bool prints;
        std::string starts_with;
    };
    // The first key answers the prompt, the second the not-ready box. The literal "\x1B" "E" is
    // split because E is a hex digit and would otherwise join the escape.
    const Case cases[] = {
        {{"a"}, false, "", false, ""},
        {{"Esc"}, false, "", false, ""},
        {{"o", "Esc"}, true, "", false, ""},
        {{"o", "w"}, true, "", true, RULE},
        {{"o"}, false, "\x1B" "E", true, "\t\x1B" "E" + RULE},
    };
    for (const Case& c : cases) {
        th::reset();
        practised(2);
        // Only the offline cases set the printer status. The online case after them relies on the
        // reset above to bring the printer back.
        if (c.offline) pc::set_printer_status_script({}, pc::PRINTER_OFFLINE);
        std::snprintf(tk::svc.general_seq, sizeof tk::svc.general_seq, "%s", c.general_seq);
        for (auto k : c.keys) th::key(k);
        // Neither valid result, so a call that never returns a value cannot pass for 0 or 1.
        int result = -1;
        const th::Run run = th::run([&] { result = tr_print_header(PRINT_TOTAL); });
        ASSERT_FALSE(run.waiting) << run.screen;
        EXPECT_EQ(result, c.prints ? 1 : 0);
        const std::string bytes = th::printer_bytes();
        if (c.prints) {
            // With a general sequence, a tab and the sequence come before the rule; without one
            // the rule is the very first output.
            EXPECT_EQ(bytes.substr(0, c.starts_with.size()), c.starts_with);
            EXPECT_EQ(tk::input.key_word, 0x3920);
        } else {
            EXPECT_EQ(bytes, "");
        }
    }
}

TEST_F(EvalPrint, ViewerListPagesAfterLineFifty) {
    std::vector<std::string> texts;
    for (int i = 0; i < 120; ++i) texts.push_back("Zeile " + std::to_string(i));
    // The pointers lead into the strings of texts, so they are collected only after that vector
    // has stopped growing.
    std::vector<const char*> lines;
    for (const auto& t : texts) lines.push_back(t.c_str());

    auto expected = [&](int count) {
        std::string s = "\tWörter\n\n\n";
        for (int i = 0; i < count; ++i) {
            s += "\t" + texts[i] + "\n";
            if (i == 50 || (i > 55 && i % 55 == 0)) s += "\f\a";
        }
        return s + "\f\a";
    };
    // 51 lines end exactly on a page break; 120 lines reach the third page.
    for (int count : {51, 120}) {
        th::reset();
        th::key("o");
        th::run([&] { tr_view_print(lines.data(), count, "Wörter", "", 0, 10); });
        EXPECT_EQ(th::printer_bytes(), expected(count)) << count;
    }
    EXPECT_EQ(expected(51).substr(expected(51).size() - 4), "\f\a\f\a");
    EXPECT_NE(expected(120).find("Zeile 110\n\f\a\tZeile 111"), std::string::npos);

}

}  // namespace
