#include <gtest/gtest.h>

#include "diagnosis/pupil_choice.h"
#include "dg_test_env.h"
#include "fd_golden.h"
#include "platform/pc.h"
#include "toolkit/dates.h"

namespace {

class PupilChoiceTest : public DiagnosisTest {
protected:
    void SetUp() override {
        DiagnosisTest::SetUp();
        // Pinning the date keeps the results independent of the day the tests run.
        pc::set_today({1, 3, 1999});
        tk::reset_date_state();
        loaded_word_file("TEST.#WN", 3);
    }
    // What loading a word file leaves in the header.
    static void loaded_word_file(const char* name, int count) {
        // The name is cut to the field if need be and is NUL-terminated in any case.
        std::snprintf(dg::header.word_file, sizeof dg::header.word_file, "%s", name);
        dg::header.item_count = static_cast<int16_t>(count);
    }
    // A known pupil's file TES12_<digit>.FD in TAV_D, made by a trainer to see that nothing
    // of it leaks into the new analysis.
    void known_file(char digit) {
        fd::Header h;
        h.word_file = "TEST.#WN";
        h.exercise = std::string(1, digit);
        h.base_name = std::string("TES12_") + digit;
        h.test_date = "02.02.98";
        h.wrong_items = 2;
        h.trainer_mark = 1;
        auto bytes = fd::header_bytes(h);
        // Offset 300 lies in the header's trainer_bytes, which start at offset 118, so a leaked
        // 0x55 would turn up at index 182.
        bytes[300] = 0x55;
        write_host(std::string("DATEN/TAV_D/TES12_") + digit + ".FD", bytes);
    }
    // The path is both input and output: it names the known pupil's file on entry and the new
    // exercise's file after success. The start value -1 differs from both expected results, 1 for
    // a new name and 0 for none.
    int next_exercise(char* path) {
        int result = -1;
        const th::Run run = th::run([&] { result = dg::dg_next_exercise_name(path, 0); });
        EXPECT_FALSE(run.waiting) << run.message;
        return result;
    }
};

TEST_F(PupilChoiceTest, KnownPupilGetsTheFirstFreeExerciseNumber) {
    // With 1, 2 and 4 taken the gap at 3 must be used, although the path starts from number 4 and
    // 5 is free as well.
    for (char d : {'1', '2', '4'}) known_file(d);
    // A different root is set on purpose: the call has to take C:\DATEN from the path it is given.
    dg::dg_set_data_root("C:\\ANDERS");
    char path[51] = "C:\\DATEN\\TAV_D\\TES12_4.FD";
    th::key("Ctrl-Y");
    th::type("05.03.99");
    th::keys({"Enter", "Enter"});  // the field, then Ok
    ASSERT_EQ(next_exercise(path), 1);
    EXPECT_STREQ(path, "C:\\DATEN\\TAV_D\\TES12_3.FD");
    EXPECT_EQ(dg::paths.current_pupil_file, "C:\\DATEN\\TAV_D\\TES12_3.FD");
    EXPECT_EQ(dg::paths.data_root, "C:\\DATEN");
    const auto& h = dg::header;
    EXPECT_STREQ(h.surname, "MUSTER");
    EXPECT_STREQ(h.pupil_number, "12");
    EXPECT_STREQ(h.exercise_number, "3");
    EXPECT_STREQ(h.base_name, "TES12_3");
    EXPECT_STREQ(h.test_date, "05.03.99");
    EXPECT_STREQ(tk::dates.today_text, "05.03.99");
    EXPECT_STREQ(h.word_file, "TEST.#WN");
    EXPECT_EQ(h.item_count, 3);
    EXPECT_STREQ(h.list_line, "MUSTER A 3a 3 TES");
    EXPECT_EQ(h.file_mark, 0x1E);
    // Nothing of the trainer-made file it came from.
    EXPECT_EQ(h.trainer_mark, 0);
    EXPECT_EQ(h.trainer_bytes[300 - 118], 0);
    EXPECT_EQ(h.wrong_items, 0);

    // The notes path follows from the root and base name that the call has just set, so TES12_3
    // leads to TES12_3.NOT in NOTIZ_D.
    dg::dg_build_notes_path();
    EXPECT_EQ(dg::paths.notes_path, "C:\\DATEN\\NOTIZ_D\\TES12_3.NOT");
}

TEST_F(PupilChoiceTest, NineExercisesAreTheMostAndACancelledDateEndsToo) {
    for (char d = '1'; d <= '9'; ++d) known_file(d);
    char path[51] = "C:\\DATEN\\TAV_D\\TES12_1.FD";
    // These two keys confirm the date field and Ok; only then does the shot catch the message that
    // all nine numbers are taken.
    th::keys({"Enter", "Enter"});
    const auto box = shot_then_key("Enter");
    EXPECT_EQ(next_exercise(path), 0);
    EXPECT_NE(box->find(utf8(u8"Es sind max. 9 Übungsnummern möglich!")), std::string::npos) << *box;

    reset_program();
    // The header is given its word file again after the reset, so that the cancelled date is the
    // only reason for the result 0.
    loaded_word_file("TEST.#WN", 3);
    th::key("Esc");
    EXPECT_EQ(next_exercise(path), 0);

    reset_program();
    // Three bytes are far too few for a header, so reading the pupil's data fails with a box and
    // the result is again 0.
    write_host("DATEN/TAV_D/KURZ.FD", {1, 2, 3});
    char short_path[51] = "C:\\DATEN\\TAV_D\\KURZ.FD";
    const auto error = shot_then_key("Enter");
    EXPECT_EQ(next_exercise(short_path), 0);
    EXPECT_NE(error->find(utf8(u8"FEHLER  beim Einlesen der Schülerdaten!")), std::string::npos);
}

TEST_F(PupilChoiceTest, NewPupilFormTakesTheBaseData) {
    th::type("Muster");
    th::key("Enter");
    th::type("Anna");
    th::key("Enter");
    th::type("3a");
    th::key("Enter");
    th::type("12");
    th::key("Enter");
    th::type("01.03.99");
    th::key("Enter");
    th::type("1");
    // The first Enter ends the exercise field, the second presses Ok.
    th::keys({"Enter", "Enter"});
    int result = -1;
    ASSERT_FALSE(th::run([&] { result = dg::dg_new_pupil_dialog(); }).waiting);
    EXPECT_EQ(result, 0);
    const auto& h = dg::header;
    // Surname and first name are stored in capitals, while the class keeps its small letter. The
    // base name is built from the first three letters of TEST, the pupil number 12 and the
    // exercise 1, giving TES12_1.
    EXPECT_STREQ(h.surname, "MUSTER");
    EXPECT_STREQ(h.first_name, "ANNA");
    EXPECT_STREQ(h.class_name, "3a");
    EXPECT_STREQ(h.pupil_number, "12");
    EXPECT_STREQ(h.test_date, "01.03.99");
    EXPECT_STREQ(h.exercise_number, "1");
    EXPECT_STREQ(h.base_name, "TES12_1");
    EXPECT_STREQ(h.list_line, "MUSTER A 3a 1 TES");
    EXPECT_EQ(dg::paths.current_pupil_file, "C:\\DATEN\\TAV_D\\TES12_1.FD");
}

// The first name and the class start as one blank: left so, they are stored as one blank, and
// the list line shows the blanks.
TEST_F(PupilChoiceTest, FirstNameAndClassLeftAsTheyStartAreOneBlank) {
    for (const char* field : {"Muster", "", "", "12", "01.03.99", "1"}) {
        th::type(field);
        th::key("Enter");
    }
    th::key("Enter");  // Ok
    int result = -1;
    const th::Run r = th::run([&] { result = dg::dg_new_pupil_dialog(); });
    ASSERT_FALSE(r.waiting) << r.screen;
    ASSERT_EQ(result, 0);
    fd::Header golden;
    golden.list_line = "MUSTER     1 TES";  // surname, five blanks, exercise, word file
    golden.n = 3;
    golden.first_name = " ";
    golden.class_name = " ";
    golden.word_file = "TEST.#WN";
    golden.base_name = "TES12_1";
    std::vector<uint8_t> bytes;
    dg::dg_encode_header(dg::header, bytes);
    EXPECT_EQ(bytes, fd::header_bytes(golden));
}

TEST_F(PupilChoiceTest, NewPupilFormRefusesBadDataAndShowsItAgain) {
    const struct {
        const char* what;
        const char* surname;
        const char* number;
        const char* exercise;
        const char8_t* refusal;
    } cases[] = {
        {"empty surname", "", "12", "1", u8"mit einem Buchstaben beginnen"},
        {"surname not starting with a letter", "1Muster", "12", "1", u8"mit einem Buchstaben"},
        {"empty pupil number", "Muster", "", "1", u8"Schüler_Nr. besteht nur aus Ziffern"},
        {"pupil number with a minus", "Muster", "-1", "1", u8"Schüler_Nr."},
        {"exercise number 0", "Muster", "12", "0", u8"Übungs_Nr. ist eine Ziffer"},
        {"no exercise number", "Muster", "12", "", u8"Übungs_Nr."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_program();
        loaded_word_file("TEST.#WN", 3);
        // The fields are filled in the order of the form, with the date between pupil number and
        // exercise. An empty string types nothing, so Enter leaves that field blank.
        for (const char* field : {c.surname, "Anna", "3a", c.number, "01.03.99", c.exercise}) {
            th::type(field);
            th::key("Enter");
        }
        th::key("Enter");  // Ok
        // The first shot is the refusal box and the second the form that comes back after it; Esc
        // then cancels the form, which is why the result is 1 and not 0.
        const auto refused = shot_then_key("Enter");
        const auto again = shot_then_key("Esc");
        int result = -1;
        ASSERT_FALSE(th::run([&] { result = dg::dg_new_pupil_dialog(); }).waiting);
        EXPECT_EQ(result, 1);
        EXPECT_NE(refused->find(utf8(c.refusal)), std::string::npos) << *refused;
        // The first name typed before the refusal must still be in the form.
        EXPECT_NE(again->find("Anna"), std::string::npos) << *again;
        EXPECT_FALSE(std::filesystem::exists(host("DATEN/TAV_D/TES12_1.FD")));
    }
}

TEST_F(PupilChoiceTest, ListLineCutsTheSurnameAndKeepsTheMark) {
    set_pupil();
    std::snprintf(dg::header.surname, sizeof dg::header.surname, "MUSTERMANNFRAU");
    std::snprintf(dg::header.class_name, sizeof dg::header.class_name, "10ab");
    dg::dg_build_list_line();
    // The 14 letters of MUSTERMANNFRAU are cut to 11, while the four-character class is kept
    // whole.
    EXPECT_STREQ(dg::header.list_line, "MUSTERMANNF A 10ab 1 DIK");
    EXPECT_EQ(dg::header.file_mark, 0x1E);
}

TEST_F(PupilChoiceTest, ChooserOffersANewPupil) {
    char result[51];
    th::key("n");  // "neue Datei" in the box that finds no pupil files
    // The start value -2 is neither of the expected results, 1 for a new pupil and -1 for a
    // cancelled box.
    int choice = -2;
    ASSERT_FALSE(th::run([&] { choice = dg::dg_choose_pupil_file(result, "*.FD"); }).waiting);
    EXPECT_EQ(choice, 1);
    // A new pupil has no file yet, so the caller gets this marker in place of a name.
    EXPECT_STREQ(result, "::");

    th::key("Esc");
    ASSERT_FALSE(th::run([&] { choice = dg::dg_choose_pupil_file(result, "*.FD"); }).waiting);
    EXPECT_EQ(choice, -1);
}

}  // namespace
