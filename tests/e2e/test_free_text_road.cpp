// A pupil's text file through TAVO on the headless back end: chosen, checked, corrected by
// the teacher, written as a corrected text and analysed into a pupil error file; then the
// same text again for the same pupil, which takes the next exercise.
#include "diagnosis/pupil_header.h"
#include "tavo_road.h"
#include "toolkit/screen.h"

namespace fs = std::filesystem;

namespace {

class FreeTextRoad : public TavoRoad {
protected:
    void SetUp() override {
        TavoRoad::SetUp();
        th::write_file(data_ / "DATEN" / "WORT_D" / "AUFSATZ.TXT", "Der Hunt  bellt.\r\nEr rent\r\nweg.\r\n");
    }
    std::string file(const std::string& relative) const { return th::read_file(data_ / "DATEN" / relative); }
    // The header of a written pupil error file.
    dg::pupil_header header_of(const std::string& relative) const {
        const std::string bytes = file(relative);
        dg::pupil_header h;
        EXPECT_TRUE(bytes.size() >= 520 && dg::dg_decode_header(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), h))
            << relative;
        return h;
    }

    // Datei / Analysieren / Freier Text up to the correction screen; typed is what goes into
    // the selector's Name field over the shown C:\DATEN\WORT_D\*.*.
    void choose_text(const char* typed = "AUFSATZ.TXT") {
        th::keys({"Enter", "Enter", "f"});
        th::key("Enter");  // the hint
        th::key("Ctrl-Y");
        th::type(typed);
        th::key("Enter");
        th::key("n");  // no preview
        shot("count");
        th::key("Enter");
    }
    // The correction: Hunt becomes Hund, rent rennt; saved and analysed.
    void correct() {
        shot("correction");
        th::keys({"Enter", "Ctrl-Y"});
        th::type("Hund");
        th::keys({"Enter", "Enter", "Enter", "Ctrl-Y"});
        th::type("rennt");
        th::keys({"Enter", "Alt-S"});
        th::key("Enter");  // analysis saved
    }
};

TEST_F(FreeTextRoad, TextToCorrectedTextAndPupilErrorFileTwice) {
    th::key("Enter");  // start screen
    choose_text();
    th::key("n");  // no pupil file yet: a new pupil
    enter_new_pupil();
    correct();
    // The same text for the same pupil: the chooser lists the first analysis, the date is
    // asked, and the next exercise number is taken.
    choose_text();
    th::keys({"Enter", "Enter", "Enter"});
    shot("second_correction");
    th::keys({"Enter", "Alt-S"});
    th::key("Enter");
    quit();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    EXPECT_EQ(r.code, 1);

    EXPECT_TRUE(shows("count", u8" Wortanzahl: 6")) << shots_["count"];
    EXPECT_TRUE(shows("correction", u8"Der Hunt bellt.")) << shots_["correction"];
    EXPECT_TRUE(shows("correction", u8"Übung: AUF.TXT")) << shots_["correction"];
    EXPECT_TRUE(shows("second_correction", u8"Der Hunt bellt.")) << shots_["second_correction"];

    EXPECT_EQ(file("WORT_D/AUF_1.#FT"), "Der Hund bellt.\r\nEr rennt\r\nweg.\r\n");
    EXPECT_EQ(file("WORT_D/AUF_2.#FT"), "Der Hunt bellt.\r\nEr rent\r\nweg.\r\n");
    const dg::pupil_header h = header_of("TAV_D/AUF12_1.FD");
    EXPECT_EQ(h.item_count, 6);
    EXPECT_EQ(h.wrong_items, 2);
    EXPECT_STREQ(h.word_file, "AUF_1.#FT");
    EXPECT_STREQ(h.base_name, "AUF12_1");
    EXPECT_TRUE(fs::exists(data_ / "DATEN" / "TAV_D" / "AUF12_2.FD"));
}

TEST_F(FreeTextRoad, CorrectedTextIsShownWithTheWrongWordsBright) {
    th::key("Enter");  // start screen
    choose_text();
    th::key("n");  // a new pupil
    enter_new_pupil();
    correct();
    // Auswerten / Test-/Übungsdatei ausgeben on the analysis just saved.
    th::keys({"Right", "Enter", "t", "Enter"});  // the analysis chosen
    shot("ask");
    th::key("k");
    shot("corrected");
    pc::headless::snapshot([this] {
        shots_["bright"] = th::attr(6, 9) == tk::scr.attr_bright && th::attr(6, 5) == tk::scr.attr_inverse ? "yes" : "no";
    });
    th::keys({"z", "Right", "Enter", "t", "n"});
    shot("uncorrected");
    th::key("z");
    quit();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << shots_["ask"] << r.message;
    EXPECT_TRUE(shows("corrected", u8"Übungs-/Testtext korrigiert:  C:\\DATEN\\WORT_D\\AUF_1.#FT")) << shots_["corrected"];
    EXPECT_TRUE(shows("corrected", u8"Der Hund bellt.")) << shots_["corrected"];
    EXPECT_EQ(shots_["bright"], "yes");
    EXPECT_TRUE(shows("uncorrected", u8"Der Hunt bellt.")) << shots_["uncorrected"];
    EXPECT_TRUE(shows("uncorrected", u8"Er rent")) << shots_["uncorrected"];
}

// A text kept in a folder of its own, typed as a path relative to the shown word folder.
TEST_F(FreeTextRoad, ATextInAnotherFolderIsTakenByItsTypedPath) {
    fs::create_directories(data_ / "Texte" / "Klasse3");
    th::write_file(data_ / "Texte" / "Klasse3" / "Diktat.txt", "Der Hunt  bellt.\r\nEr rent\r\nweg.\r\n");
    th::key("Enter");  // start screen
    choose_text("..\\..\\texte\\klasse3\\diktat.txt");
    th::key("n");  // a new pupil
    enter_new_pupil();
    correct();
    quit();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << shots_["count"] << r.message;
    EXPECT_TRUE(shows("count", u8" Wortanzahl: 6")) << shots_["count"];
    EXPECT_TRUE(shows("correction", u8"Der Hunt bellt.")) << shots_["correction"];
    // The corrected text goes to the word folder as for a text found there.
    EXPECT_EQ(file("WORT_D/DIK_1.#FT"), "Der Hund bellt.\r\nEr rennt\r\nweg.\r\n");
    const dg::pupil_header h = header_of("TAV_D/DIK12_1.FD");
    EXPECT_EQ(h.wrong_items, 2);
    EXPECT_STREQ(h.word_file, "DIK_1.#FT");
}

// A second pupil's text of the same name and exercise: the first pupil's corrected text is
// kept, the second one's goes under the free name the selector offers, and its pupil error
// file names that text.
TEST_F(FreeTextRoad, SecondPupilsCorrectionGoesUnderAnotherName) {
    th::key("Enter");  // start screen
    choose_text();
    th::key("n");  // a new pupil
    enter_new_pupil();
    correct();
    choose_text();
    th::key("Alt-A");  // anderer Name: a new pupil
    for (const char* field : {"Klein", "Tom", "3a", "13", "01.03.99", "1"}) {
        th::type(field);
        th::key("Enter");
    }
    th::key("Enter");  // Ok
    th::keys({"Enter", "Ctrl-Y"});
    th::type("Hund");
    th::keys({"Enter", "Alt-S"});
    shot("question");
    th::key("Enter");  // nicht überschreiben
    shot("selector");
    th::key("Enter");  // the name offered
    th::key("Enter");  // analysis saved
    quit();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    EXPECT_TRUE(shows("question", u8"Diese Datei wurde bereits analysiert!")) << shots_["question"];
    EXPECT_TRUE(shows("selector", u8"C:\\DATEN\\WORT_D\\AUF_1_2.#FT")) << shots_["selector"];
    EXPECT_EQ(file("WORT_D/AUF_1.#FT"), "Der Hund bellt.\r\nEr rennt\r\nweg.\r\n");
    EXPECT_EQ(file("WORT_D/AUF_1_2.#FT"), "Der Hund bellt.\r\nEr rent\r\nweg.\r\n");
    const dg::pupil_header h = header_of("TAV_D/AUF13_1.FD");
    EXPECT_STREQ(h.word_file, "AUF_1_2.#FT");
    EXPECT_STREQ(h.surname, "KLEIN");
    EXPECT_EQ(h.wrong_items, 1);
}

// What a common editor saves as UTF-8: its byte-order mark, typographic quotes and umlauts.
TEST_F(FreeTextRoad, UtfEightTextWithItsMarkIsReadAsTheTeacherSeesIt) {
    th::write_file(data_ / "DATEN" / "WORT_D" / "AUFSATZ.TXT",
                   "\xEF\xBB\xBF" + std::string(reinterpret_cast<const char*>(u8"„Morgen“ ist der schönster Tag.\r\nEr rent weg.\r\n")));
    th::key("Enter");  // start screen
    choose_text();
    th::key("n");  // a new pupil
    enter_new_pupil();
    shot("correction");
    th::keys({"Enter", "Enter", "Enter", "Ctrl-Y"});
    th::type_utf8(reinterpret_cast<const char*>(u8"schönste"));
    th::keys({"Enter", "Enter", "Enter", "Ctrl-Y"});
    th::type("rennt");
    th::keys({"Enter", "Alt-S"});
    th::key("Enter");  // analysis saved
    quit();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    EXPECT_TRUE(shows("count", u8" Wortanzahl: 8")) << shots_["count"];
    EXPECT_TRUE(shows("correction", u8"\"Morgen\" ist der schönster Tag.")) << shots_["correction"];
    EXPECT_EQ(file("WORT_D/AUF_1.#FT"), "\"Morgen\" ist der sch\x94nste Tag.\r\nEr rennt weg.\r\n");
    const dg::pupil_header h = header_of("TAV_D/AUF12_1.FD");
    EXPECT_EQ(h.item_count, 8);
    EXPECT_EQ(h.wrong_items, 2);
    EXPECT_STREQ(h.word_file, "AUF_1.#FT");
}

}  // namespace
