// The evaluation printouts, byte for byte: the job header, the short and full analysis with
// its form feed, the word-to-groups sheets, and the ways a job ends early.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/kinds.h"
#include "diagnosis/analysis_print.h"
#include "diagnosis/analysis_screens.h"
#include "diagnosis/evaluation.h"
#include "diagnosis/short_analysis.h"
#include "evaluation_fixture.h"
#include "fd_golden.h"
#include "platform/printer.h"
#include "toolkit/services.h"
#include "toolkit/text_viewer.h"

namespace {

// Where two byte strings first differ, with the bytes around it in hex.
std::string hex_diff(const std::string& got, const std::string& want) {
    // Ends at the length of the shorter string when one is the beginning of the other; the shorter
    // side then shows no bracket, as it has no byte at that position.
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    auto hex = [at](const std::string& s) {
        std::ostringstream out;
        const std::size_t from = at > 16 ? at - 16 : 0;
        for (std::size_t i = from; i < std::min(s.size(), at + 16); ++i) {
            char b[4];
            // The cast keeps letters above 0x7F at two digits; a negative char would be widened to
            // FFFFFF84 and cut off by the small buffer.
            std::snprintf(b, sizeof b, "%02X ", static_cast<unsigned char>(s[i]));
            out << (i == at ? "[" : "") << b;
        }
        return out.str();
    };
    std::ostringstream out;
    out << "first difference at byte " << at << " (got " << got.size() << " bytes, want "
        << want.size() << ")\n got:  " << hex(got) << "\n want: " << hex(want);
    return out.str();
}

// Compares as one boolean, so a mismatch prints the hex window around the first difference and not
// two whole printouts full of control bytes.
#define EXPECT_BYTES(got, want) EXPECT_TRUE((got) == (want)) << hex_diff((got), (want))

// Takes the display position, not the kind index: 51 stands at position 10 here, while kind_index
// numbers the subgroups only after all the main groups.
const char* label(int display_index) {
    return an::group_tables.group_table[static_cast<std::size_t>(display_index)].text;
}
const char* main_label(int g) { return an::group_tables.main_group_table[static_cast<std::size_t>(g)].text; }

// The part that all the printouts share, filled from the defaults of fd::Header. The name in angle
// brackets is the header's base_name, not E.FD, under which load() stores the file.
std::string pupil_block() {
    return "\tSchülername:  MUSTER  ANNA\tKlasse:  3a\n\n"
           "\tTestdatum: 01.03.99 \n\n"
           "\tSchüler_Nr: 12 \tÜbung: DIKTAT1.#WN\tÜbungs_Nr.: 1\n\n"
           "\tAuswertungsdaten aus Datei: <DIK12_1>\n\n"
           "\t---------------------------------------------------------------- \n\n"
           "\t\tA U S W E R T U N G  \n"
           "\t\t=================== \n\n";
}

// touched leaves out main groups that only sum their subgroups: the full analysis test fills 19
// kinds, but 6 and 19 don't count, which gives 17. wrong and sum match the header's wrong_items
// and main_group_sum.
std::string summary(int words, int touched, int over_sign, int wrong, int nu1, int nu2, int nu3,
                    int wrong_words, int sum) {
    char text[1024];
    std::snprintf(text, sizeof text,
                  "\tAnzahl der Wörter:  %d \n\n"
                  "\tAnzahl der Feinfehlergruppen ohne OZF: 98 \n\n"
                  "\tangesprochene Feinfehlergruppen:  %d \n\n"
                  "\tOberzeichenfehler (OZF):  %d \n\n"
                  "\tFehler ohne Oberzeichenfehler:  %d \n\n"
                  "\tNichtübereinstimmung I   :  %d \n\n"
                  "\tNichtübereinstimmung II  :  %d \n\n"
                  "\tNichtübereinstimmung III :  %d \n\n"
                  "\tnicht oder falsch eingesetzte Wörter:  %d \n\n"
                  "\tFehler aller Fehlerkatergorien ohne OZF :  %d \n\n"
                  "\t---------------------------------------------- \n\n",
                  words, touched, over_sign, wrong, nu1, nu2, nu3, wrong_words, sum);
    return text;
}

class AnalysisPrintTest : public EvaluationFixture {
protected:
    void SetUp() override {
        EvaluationFixture::SetUp();
        // Comes after the base SetUp, which puts the program's state back to the start; from here
        // on the printer's bytes are collected for printer_bytes().
        pc::set_printer_capture();
    }
    // Runs job with the keys given for its prompts; the printer's bytes.
    static std::string print(const std::function<void()>& job,
                             std::initializer_list<std::string_view> keys = {"Enter"}) {
        // The default Enter confirms the printer prompt. A test that has queued its own keys
        // passes an empty list, so that nothing is added behind them.
        th::keys(keys);
        const th::Run r = th::run(job);
        EXPECT_FALSE(r.waiting) << r.message;
        return th::printer_bytes();
    }
    static void short_job() {
        // A result other than 0 from the header means the job was given up, and the body must then
        // not be sent.
        if (dg::dg_print_header(dg::PRINT_SHORT_ANALYSIS) == 0) dg::dg_print_short_analysis(0);
    }
    static void fine_job() {
        if (dg::dg_print_header(dg::PRINT_FINE_ANALYSIS) == 0) dg::dg_print_fine_analysis();
    }
};

// Five wrong words: one falsely inserted, one missing, two of kind II; two small letters.
std::vector<uint8_t> short_file() {
    // The totals have to agree with each other: 191, 192 and 193 add up to the 4 of group 19, and
    // with the 2 of group 1 they make the main_group_sum of 6.
    fd::Header h;
    h.n = 5;
    h.wrong_items = 5;
    h.main_group_sum = 6;
    std::vector<fd::Record> records(5, {"Haus", "haus", 1});
    const std::map<int, fd::Kind> kinds = {{1, {1, 2, 2, {0, 1}}},
                                           {19, {19, 4, 4, {2, 3}}},
                                           {an::kind_index(191), {191, 1, 1, {2}}},
                                           {an::kind_index(192), {192, 1, 1, {3}}},
                                           {an::kind_index(193), {193, 2, 2, {4}}}};
    // The five item lists stay empty, as the short form is expected to come out right from the
    // header and the kind counts alone.
    return fd::file_bytes(h, records, kinds, std::vector<fd::ItemList>(5));
}

TEST_F(AnalysisPrintTest, ShortAnalysisWithOrWithoutTheGeneralSequence) {
    load(short_file());
    // The short form lists every main group from 1 to 19, those with a count of 0 too; group 0 has
    // no line.
    std::string groups;
    for (int g = 1; g <= 19; ++g)
        groups += std::string("\t") + main_label(g) + "  " + (g == 1 ? "2" : g == 19 ? "4" : "0") + " \n";
    const std::string body = "\n\tF E H L E R Ü B E R S I C H T - K U R Z F O R M\n"
                             "\t=============================================== \n\n" +
                             pupil_block() + summary(5, 4, 0, 5, 1, 2, 0, 2, 6) + groups + "\a\f";
    EXPECT_BYTES(print(short_job), body);

    // The loaded evaluation outlives this reset, so the second print needs no new load(). The
    // capture is set up again for it, and the sequence then stands after a tab, ahead of the
    // otherwise unchanged text.
    th::reset();
    std::strcpy(tk::svc.general_seq, "\x1B@");
    pc::set_printer_capture();
    EXPECT_BYTES(print(short_job), "\t\x1B@" + body);
}

TEST_F(AnalysisPrintTest, FullAnalysisBreaksThePageAtFortyLines) {
    fd::Header h;
    h.n = 1;
    h.wrong_items = 5;
    h.main_group_sum = 17;
    // Groups 6 and 19 carry a total of 8, the sum of their eight subgroups with one finding each.
    // With the 1 of group 1 that makes the main_group_sum of 17.
    std::map<int, fd::Kind> kinds = {{1, {1, 1, 1, {0}}}, {6, {6, 1, 8, {0}}}, {19, {19, 1, 8, {0}}}};
    for (int code : {61, 62, 63, 64, 65, 66, 67, 68, 191, 192, 193, 194, 195, 196, 197, 198})
        kinds[an::kind_index(code)] = {code, 1, 1, {0}};
    load(fd::file_bytes(h, {{"Haus", "haus", 1}}, kinds, {{}}));

    // The counter starts at 22: group 1 takes 2 lines, group 6 two and eight, group 19 two,
    // and after four of its subgroups the counter stands at 40.
    std::string want = "\n\tF E I N F E H L E R G R U P P E N - A N A L Y S E \n"
                       "\t================================================= \n\n" +
                       pupil_block() + summary(1, 17, 0, 5, 1, 1, 1, 2, 17);
    // Only groups with findings appear here, unlike in the short form. The newline in front of a
    // main group is why it takes two lines and a subgroup one.
    want += std::string("\n\t") + main_label(1) + "      1 \n";
    want += std::string("\n\t") + main_label(6) + "      8 \n";
    for (int k = 15; k <= 22; ++k) want += std::string("\t") + label(k) + "      1 \n";
    want += std::string("\n\t") + main_label(19) + "      8 \n";
    // Positions 90 to 97 are 191 to 198. The form feed falls inside the group, before 195, and no
    // heading is repeated on the new page.
    for (int k = 90; k <= 97; ++k) {
        if (k == 94) want += "\f";
        want += std::string("\t") + label(k) + "      1 \n";
    }
    want += "\a\f";
    EXPECT_BYTES(print(fine_job), want);
}

// A word with two groups takes six lines: two for the word, one for each group, one for the rule
// and one blank. Six words give 36, and the seventh reaches 40 after its second group, so the
// break comes before its rule. The limit of 40 holds for the first sheet only; the later ones run
// on to 56.
TEST_F(AnalysisPrintTest, WordToGroupsOverThirtyWordsFillsFourSheets) {
    fd::Header h;
    h.n = 30;
    h.wrong_items = 30;
    std::vector<fd::Record> records;
    std::vector<fd::ItemList> lists;
    for (int i = 1; i <= 30; ++i) {
        char model[16], pupil[16];
        std::snprintf(model, sizeof model, "Wort%02d", i);
        std::snprintf(pupil, sizeof pupil, "wort%02d", i);
        records.push_back({model, pupil, 2});
        // The same two groups for each word keep the line count regular, so the places of the
        // breaks can be worked out by hand.
        lists.push_back({{{1, 1}, {51, 1}}});
    }
    load(fd::file_bytes(h, records, {{1, {1, 30, 30, {0}}}}, lists));
    // A group viewed before keeps its title to its own printout.
    std::strcpy(dg::analysis_print.group_print_title, "Fehlergruppe_51");

    // Heads the sheets from the second on; the first has the job header instead. Form feed and
    // bell stand in the opposite order to the end of the short and full analysis.
    const auto sheet = [](int n) { return "\f\a\n\t\t\t - Auswertung Blatt " + std::to_string(n) + " -\n\n"; };
    // The last line is the title column, which must stay empty although group_print_title has just
    // been filled.
    std::string want = "\n\tW O R T A U S G A B E  - A N A L Y S E \n"
                       "\t====================================== \n\n" +
                       pupil_block() + "\t\t\n";
    for (int i = 1; i <= 30; ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "\n\t%-2d\t\t%-28s %s\n", i, records[i - 1].model.c_str(),
                      records[i - 1].pupil.c_str());
        want += line;
        want += std::string("\n\t") + label(1) + " 1";
        want += std::string("\n\t") + label(10) + " 1";  // 51 stands after 5
        if (i == 7) want += sheet(2);  // exactly 40 lines on the first sheet
        want += "\n\t--------------------------------------------------";
        if (i == 25) want += sheet(4);  // 53 lines and the heading on the third
        want += "\n";
        if (i == 16) want += sheet(3);  // 56 on the second
    }
    want += "\f\a";
    EXPECT_BYTES(print(dg::dg_print_word_groups), want);
}

// The first sheet breaks only when the counter stands at exactly 40. Here it passes from 39 to 41,
// words 11 and 12 bring it to 47 and 53, the two lines of word 13 to 55, and its first group to
// 56, where the break comes.
TEST_F(AnalysisPrintTest, ACounterThatJumpsOverFortyBreaksFirstAtFiftySix) {
    // One word with one group (5 lines), nine without their list (4 lines each: the counter
    // goes 38, 39, 41), then words with two groups until the counter meets 56.
    fd::Header h;
    h.n = 13;
    h.wrong_items = 13;
    std::vector<fd::Record> records;
    std::vector<fd::ItemList> lists;
    for (int i = 1; i <= 13; ++i) {
        char model[16];
        std::snprintf(model, sizeof model, "Wort%02d", i);
        records.push_back({model, "x", 1});
        // A list without entries makes the program print its line for an undefined group, which is
        // how a word comes to take four lines here.
        if (i == 1) lists.push_back({{{1, 1}}});
        else if (i <= 10) lists.push_back({});
        else lists.push_back({{{1, 1}, {51, 1}}});
    }
    load(fd::file_bytes(h, records, {{1, {1, 4, 4, {0}}}}, lists));

    std::string want = "\n\tW O R T A U S G A B E  - A N A L Y S E \n"
                       "\t====================================== \n\n" +
                       pupil_block() + "\t\t\n";
    for (int i = 1; i <= 13; ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "\n\t%-2d\t\t%-28s %s\n", i, records[i - 1].model.c_str(), "x");
        want += line;
        // These words have no rule below them, so their four lines are the word's two and the
        // message's two.
        if (i >= 2 && i <= 10) {
            want += "\n\t -   nicht definierte Fehlergruppe\n";
            continue;
        }
        want += std::string("\n\t") + label(1) + " 1";
        // The break separates the two groups of one word; the second goes on under the new heading
        // without the word being repeated.
        if (i == 13) want += "\f\a\n\t\t\t - Auswertung Blatt 2 -\n\n";
        if (i >= 11) want += std::string("\n\t") + label(10) + " 1";
        want += "\n\t--------------------------------------------------\n";
    }
    want += "\f\a";
    EXPECT_BYTES(print(dg::dg_print_word_groups), want);
}

TEST_F(AnalysisPrintTest, AbandonedJobsSendNothing) {
    load(short_file());
    // "abbrechen", then Esc on the prompt.
    EXPECT_EQ(print(short_job, {"Tab", "Enter"}), "");
    EXPECT_EQ(print(short_job, {"Esc"}), "");
    // A printer that is not ready, and Esc on its prompt.
    pc::set_printer_status_script({}, pc::PRINTER_OFFLINE);
    // The order of the queue matters: Enter passes the printer prompt, then the snapshot catches
    // the next prompt before Esc answers it.
    th::key("Enter");
    auto prompt = shot_then_key("Esc");
    // The keys are queued already, so none are given. The empty result also shows that the header
    // is held back until the printer is ready.
    EXPECT_EQ(print(short_job, {}), "");
    EXPECT_NE(prompt->find("Drucker nicht bereit!"), std::string::npos);
}

TEST_F(AnalysisPrintTest, AWriteErrorAsksAndEscLeavesTheRestAndTheFormFeed) {
    load(short_file());
    // Smaller than the whole printout, so the write fails in the middle of the job, after the
    // prompt has been passed.
    const std::size_t limit = 900;
    pc::set_printer_capture_limit(limit);
    th::key("Enter");  // the printer prompt
    std::vector<std::string> shots;
    // Three rounds leave spare keys and pictures, so the test doesn't depend on which wait shows
    // the error; one picture with the message is enough.
    for (int i = 0; i < 3; ++i) {
        pc::headless::snapshot([&shots] { shots.push_back(th::screen()); });
        th::key("Esc");
    }
    th::run(short_job);
    const std::string bytes = th::printer_bytes();
    // Everything up to the limit arrived and nothing was sent after Esc.
    EXPECT_EQ(bytes.size(), limit);
    bool asked = false;
    for (const std::string& s : shots) asked = asked || s.find("EIN/AUSGABE-FEHLER!") != std::string::npos;
    EXPECT_TRUE(asked);
    // The closing bell and form feed are part of the rest that is dropped.
    EXPECT_EQ(bytes.find("\a\f"), std::string::npos);
}

TEST_F(AnalysisPrintTest, TheGroupViewerPrintsItsGroupTitleInTheHeader) {
    load(short_file());
    tk::viewer.print = tk::view_print;  // as the program binds them at start
    tk::viewer.print_header = dg::dg_viewer_print_header;
    // Alt-D starts the printout from the viewer, Enter confirms the printer prompt, and Esc leaves
    // the viewer so that the job can end.
    const std::string bytes = print([] { dg::dg_group_words_viewer(1); }, {"Alt-D", "Enter", "Esc"});
    // The title ends with the count of group 1, which is 2 in short_file().
    const std::string title = std::string("Fehlergruppe_") + main_label(1) + "  2";
    std::string want = "\n\tW O R T A U S G A B E  - A N A L Y S E \n"
                       "\t====================================== \n\n" +
                       pupil_block() + "\t\t" + title + "\n" + "\t\n";
    // Group 1 refers to items 0 and 1, which are printed counting from 1.
    want += "\t  1    Haus                         haus\n";
    want += "\t  2    Haus                         haus\n";
    want += "\f\a";
    EXPECT_BYTES(bytes, want);
}

}  // namespace
