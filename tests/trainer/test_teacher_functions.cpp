// The teacher's functions without a menu entry: session overview and its printout, the
// homework editor and assignment with HAUS_AUF.XXX, the pupil form, the teacher prompt, the
// text start screen, the take-over of a result file's pupil and the older set-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eval_fixture.h"
#include "fc_golden.h"
#include "support/host_files.h"
#include "toolkit/input.h"
#include "toolkit/mouse.h"
#include "trainer/eval_print.h"
#include "trainer/homework.h"
#include "trainer/session_overview.h"
#include "trainer/teacher_functions.h"

namespace {

using namespace tr;

// Works on the practised exercise of EvalTest. Each test queues its keys and looks first and then
// calls run, which plays them against one trainer function.
class Teacher : public EvalTest {
protected:
    // The base set-up must come first, since the figures are written over the exercise it and
    // practised(3) leave behind. The figures agree with each other: 6 word passes and 3
    // corrections give 9, 2 errors in 6 passes give 33 percent, and 3 corrections for 2 errors
    // give 150.
    void SetUp() override {
        EvalTest::SetUp();
        practised(3);
        trainer.header.session = session_figures{6, 2, 3, 3, 9, 9, 33, 150, 4, 2, 5};
        trainer.results_mask = "C:\\*.FC";
    }
    // A run that is still waiting has used up its keys while the function wanted more, so it
    // counts as a failure and the message shows the screen it stopped at.
    static th::Run run(const std::function<void()>& fn) {
        th::Run r = th::run(fn);
        EXPECT_FALSE(r.waiting) << r.screen;
        return r;
    }
};

TEST_F(Teacher, SessionOverviewShowsTheSessionFiguresAndPrintsThem) {
    // The look is queued ahead of the keys, so it catches the overview before d starts the
    // printing. The rows are filled during the run and can be read only after it.
    const auto rows = shot();
    th::keys({"d", "o"});
    th::key("Esc");
    run([] { tr_session_overview(); });
    ASSERT_EQ(rows->size(), 25u);
    EXPECT_EQ((*rows)[7].substr(21, 36), " Sitzungsauswertung Fehlerübersicht ");
    EXPECT_EQ((*rows)[9].substr(50, 24), "Übungszeit: 2    Minuten");
    EXPECT_EQ((*rows)[11].substr(10, 66), "Gesamtwortdurchgänge pro Minute:" + std::string(2, ' ') + "4" +
                                              std::string(5, ' ') + "Aufgabenwiederholungen: 5 ");
    EXPECT_EQ((*rows)[15].substr(31, 17), "Verbesserungen: 3");
    EXPECT_EQ((*rows)[21].substr(10, 30), "9   Punkt(e)  von  15  Punkten");

    const std::string bytes = th::printer_bytes();
    // Only the end of the printout is compared, whatever is printed ahead of this section. The
    // closing form feed is part of it, so anything printed after the points would fail the test.
    const std::string tail =
        "\n\n\tSitzungsauswertung der Hauptfehler der Übung  gw1.#wx\n\t" + std::string(44, '-') + "\n" +
        "\n\n\tWörter bearbeitet: 3   \n\n\tGesamtdurchgänge pro Minute: 4   " +
        "\n\n\tAufgabenwiederholungen: 5   \n\n\n\tFehler: 2   " +
        "\n\n\n\tSumme Wortdurchgänge + Verbesserungen: 9   \n\n\tSumme Wortdurchgänge: 6   " +
        "\n\n\tVerbesserungen: 3   \n\n\n\tFehlerquotient_1: (Fehler/Wortdurchgänge) * 100:   33  " +
        "\n\n\t    < je kleiner der Wert, desto besser ist die Qualität der Übung >" +
        "\n\n\n\tFehlerquotient_2: (Verbesserungen/Fehler) * 100:   150 " +
        "\n\n\t    < z. B. bedeutet 150: Auf  1 Fehler kommen  1,5  Verbesserungen >" +
        "\n\n\n\n\t9   Punkt(e)  von  15  Punkten\f";
    // Must stop the test here: with a shorter printout the unsigned subtraction below would wrap
    // round and substr would throw.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
}

TEST_F(Teacher, SessionFiguresWithThePromptCancelledPrintNothing) {
    // The single key a answers the prompt with a refusal; not one byte may reach the printer,
    // neither heading nor form feed.
    th::key("a");
    run([] { tr_print_session_figures(); });
    EXPECT_EQ(th::printer_bytes(), "");
}

// Entry 2 cannot be left empty; Esc on entry 3 ends the input; the file holds 620 bytes.
TEST_F(Teacher, HomeworkEditorSavesTheTableAndAssignmentPrintsTheAssigned) {
    th::type("Seite zwölf lesen");
    th::key("Enter");
    th::key("Enter");  // empty: asked again
    th::type("Wörter abschreiben.");
    th::key("Enter");
    th::key("Esc");
    th::key("s");  // speichern
    int result = -1;
    run([&] { result = tr_homework_edit(); });
    EXPECT_EQ(result, 0);

    // The file is a row of records 62 bytes apart, 620 / 62 = 10 of them, so the second text
    // starts at byte 62. The zero fill stands for the ends of both texts, the marks not yet given
    // and the eight unused entries.
    std::vector<uint8_t> want(620, 0);
    const std::string first = "Seite zwölf lesen", second = "Wörter abschreiben.";
    std::copy(first.begin(), first.end(), want.begin());
    std::copy(second.begin(), second.end(), want.begin() + 62);
    const std::string got = th::read_file(root_ / "HAUS_AUF.XXX");
    EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.end()), want);

    // ja for entry 1, nein for entry 2, the mark back on entry 1, then drucken.
    th::keys({"j", "n"});
    // Queued after j and n, so the look shows both marks already set and comes before the
    // printing.
    const auto rows = shot();
    th::keys({"d", "o"});
    run([] { tr_homework_assign(); });
    ASSERT_EQ(rows->size(), 25u);
    EXPECT_EQ((*rows)[0].substr(27, 28), " Stellen von Übungsaufgaben ");
    // An umlaut is one byte here, so the columns add up: 7 for the number and its gap, 17 for the
    // text, 43 blanks and 3 for the mark make 70.
    EXPECT_EQ((*rows)[2].substr(3, 70), "1 .    Seite zwölf lesen" + std::string(43, ' ') + "[\xFB]");
    EXPECT_EQ((*rows)[4].substr(70, 3), "[\xFE]");
    // The third entry has no text, so its row stays blank and does not even show an empty mark
    // box.
    EXPECT_EQ((*rows)[6].substr(3, 70), std::string(70, ' '));
    EXPECT_EQ(homework.homework_texts[0].mark, MARK_ASSIGNED);
    EXPECT_EQ(homework.homework_texts[1].mark, MARK_NOT_ASSIGNED);
    EXPECT_EQ(th::printer_bytes(), "\n\n\tHausaufgaben zur Übung gw1.#wx\n\t" + std::string(22, '-') + "\n" +
                                       "\n\n\t- Seite zwölf lesen\f");
    // The mark lies at byte 60 of its 62-byte record, so the second one is at 62 + 60 = 122.
    // Assigned is stored as 1 and not assigned as 2; the file saved before the assignment had 0 in
    // both places.
    EXPECT_EQ(tr_encode_homework()[60], 1);
    EXPECT_EQ(tr_encode_homework()[122], 2);
}

TEST_F(Teacher, AssignmentWithoutTextsKeepsItsMarkOnRowTwo) {
    const auto rows = shot();
    // With no texts there is no other entry to go to, so all three answers fall on the first one
    // and the last j decides; z then leaves. The look was queued before them and therefore shows
    // the box still empty.
    th::keys({"j", "n", "j", "z"});
    run([] { tr_homework_assign(); });
    ASSERT_EQ(rows->size(), 25u);
    EXPECT_EQ((*rows)[2].substr(70, 3), "[ ]");
    EXPECT_EQ(homework.homework_texts[0].mark, MARK_ASSIGNED);
}

TEST_F(Teacher, HomeworkPathFollowsTheDirectory) {
    // Three forms of the directory: none set gives the bare file name, one ending in a backslash
    // is joined as it is, and one without gets a backslash put between.
    EXPECT_EQ(tr_homework_path(), "HAUS_AUF.XXX");
    homework.homework_dir = "C:\\";
    EXPECT_EQ(tr_homework_path(), "C:\\HAUS_AUF.XXX");
    homework.homework_dir = "C:\\HAUS";
    EXPECT_EQ(tr_homework_path(), "C:\\HAUS\\HAUS_AUF.XXX");
}

TEST_F(Teacher, TeacherPromptAnswersTwoOnlyForTheTeacherKey) {
    struct Case {
        const char* key;  // nullptr: a click
        int result;
    };
    for (const Case c : {Case{"Alt-F8", 2}, Case{"Enter", 1}, Case{nullptr, 1}}) {
        // Each case starts from a clean harness, so no key or click of the case before can answer
        // the prompt. The mouse is set up after the reset and before the click is queued.
        th::reset();
        tk::m_reset();  // the mouse driver, for the click
        if (c.key) th::key(c.key);
        else th::click(10, 30);
        int result = 0;
        run([&] { result = tr_teacher_prompt(); });
        EXPECT_EQ(result, c.result) << (c.key ? c.key : "click");
    }
}

TEST_F(Teacher, PupilFormUpperCasesTheNames) {
    // Each Alt key goes to a field and Enter closes it; Alt-O accepts the form. The umlauts in
    // both names make sure that upper-casing covers ü as well as the plain letters, while the
    // class keeps its small b.
    th::key("Alt-N");
    th::type("Müller");
    th::key("Enter");
    th::key("Alt-V");
    th::type("Jürgen");
    th::key("Enter");
    th::key("Alt-K");
    th::type("3b");
    th::key("Enter");
    th::key("Alt-I");
    th::type("42");
    th::key("Enter");
    th::key("Alt-O");
    int result = -1;
    run([&] { result = tr_pupil_dialog(); });
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(trainer.header.surname, "MÜLLER");
    EXPECT_STREQ(trainer.header.first_name, "JÜRGEN");
    EXPECT_STREQ(trainer.header.class_name, "3b");
    EXPECT_STREQ(trainer.header.pupil_no, "42");

    // The second pass leaves the form with Esc; the result 1 tells the caller that it was not
    // accepted, against 0 above.
    th::reset();
    th::key("Esc");
    run([&] { result = tr_pupil_dialog(); });
    EXPECT_EQ(result, 1);
}

TEST_F(Teacher, TextStartScreen) {
    const auto rows = shot();
    th::key("Enter");
    run([] { tr_start_screen_text(); });
    ASSERT_EQ(rows->size(), 25u);
    // The top edge of the frame in code page 437 double lines: a corner, 46 line characters and a
    // corner, 48 columns in all.
    EXPECT_EQ((*rows)[4].substr(16, 48), "\xC9" + std::string(46, '\xCD') + "\xBB");
    EXPECT_EQ((*rows)[6].substr(18, 30), std::string(17, ' ') + "M I R K  -  1");
    EXPECT_EQ((*rows)[10].substr(18, 38), "       S C H Ü L E R  -  V E R S I O N");
    EXPECT_EQ((*rows)[24].substr(20, 40), " < Programmstart mit beliebiger Taste > ");
    EXPECT_EQ(trainer.loops_per_second, 1000);
}

// The pupil of a stored result file is taken over; a bad file leaves a message and 0.
TEST_F(Teacher, TakingOverThePupilOfAResultFile) {
    // Three files: a good one for two words with the class changed to 4a, so that the value can
    // only come from the file; one whose word count of 301 is one above the 300 an exercise takes;
    // and one of 100 bytes, too short to be a result file.
    fc::Image g(2);
    fc::put_pupil(g);
    g.text(fc::CLASS, "4a");
    th::write_file(root_ / "GW1999_9.FC", std::string(g.bytes.begin(), g.bytes.end()));
    fc::Image big(1);
    big.i16(fc::WORD_COUNT, 301);
    th::write_file(root_ / "BIG.FC", std::string(big.bytes.begin(), big.bytes.end()));
    th::write_file(root_ / "SHORT.FC", std::string(100, 'x'));

    struct Case {
        const char* path;
        int result;
        const char* shown;  // in the message box
    };
    const Case cases[] = {
        {"C:\\GW1999_9.FC", 1, nullptr},
        {"C:\\BIG.FC", 0, "Logikfehler in *.FC ! (lies_schuelerpers_anleg)"},
        {"C:\\SHORT.FC", 0, "FEHLER  beim Namenfinden !"},
    };
    for (const Case& c : cases) {
        // The order counts: the reset comes first, then drive C: is mapped, then three practised
        // words are set up. Those three words show afterwards whether the call cleared the
        // exercise or left it alone.
        th::reset();
        pc::map_drive('C', root_.path().string());
        practised(3);
        std::string screen;
        // Only a refusal puts up a box, so only then are a look and the Enter that closes it
        // queued.
        if (c.shown) {
            pc::headless::snapshot([&] { screen = th::screen(); });
            th::key("Enter");
        }
        int16_t result = -1;
        run([&] { result = lies_schuelerpers_anleg(c.path); });
        EXPECT_EQ(result, c.result) << c.path;
        if (c.shown) {
            EXPECT_NE(screen.find(c.shown), std::string::npos) << screen;
            EXPECT_EQ(trainer.header.word_count, 3);  // nothing cleared
        } else {
            EXPECT_STREQ(trainer.header.surname, "MUSTERMANN");
            EXPECT_STREQ(trainer.header.class_name, "4a");
            // Only the pupil is taken over. The count is neither the 3 from before nor the 2 of
            // the file but 0, and the first word is emptied too.
            EXPECT_EQ(trainer.header.word_count, 0);
            EXPECT_EQ(trainer.exercise_words[0].word[0], '\0');
        }
    }
}

TEST_F(Teacher, OlderSetUpWritesTheResultFileUnderTheRunNumber) {
    // The keys answer the questions of the set-up in the order they are asked, so a question added
    // or moved there shifts every answer after it.
    th::key("Enter");              // the first type: Eigenstart
    th::keys({"Ctrl-Y", "3", "Enter"});   // run 3
    th::keys({"Ctrl-Y", "2", "Enter"});   // two compartments
    th::keys({"n", "j"});          // spelling help no, graphic help yes
    th::key("a");                  // anlegen
    int16_t result = -1;
    run([&] { result = tr_new_exercise_old(); });
    EXPECT_EQ(result, 1);
    // The run number 3 typed above ends the name, which the header keeps in small letters while
    // the file is looked up in capitals. The file has the size for the three practised words.
    EXPECT_STREQ(trainer.header.file_name, "gw1999_3");
    EXPECT_EQ(trainer.header.compartments, 2);
    EXPECT_EQ(trainer.header.optical_help, 1);
    const std::string file = th::read_file(root_ / "GW1999_3.FC");
    ASSERT_EQ(file.size(), fc::file_size(3));
    // The length 9 is given so that the closing zero is compared too; without it the string would
    // end after the 8 letters.
    EXPECT_EQ(file.substr(fc::FILE_NAME, 9), std::string("gw1999_3\0", 9));

    // Esc at the first question gives up the set-up with 0. The drive has to be mapped again after
    // the reset.
    th::reset();
    pc::map_drive('C', root_.path().string());
    th::key("Esc");
    run([&] { result = tr_new_exercise_old(); });
    EXPECT_EQ(result, 0);
}

}  // namespace
