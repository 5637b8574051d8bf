#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "diagnosis/data_paths.h"
#include "diagnosis/parameters.h"
#include "diagnosis/program_files.h"
#include "platform/dos.h"
#include "platform/pc.h"
#include "dg_test_env.h"
#include "support/harness.h"
#include "support/host_files.h"
#include "toolkit/buttons.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/text.h"

namespace {

// The parameter file beside the program, on drive P: in a temporary folder of its own.
class ParameterFile : public DiagnosisTest {
protected:
    th::TempDir program_dir_{"tavo_program"};

    void SetUp() override {
        DiagnosisTest::SetUp();
        std::filesystem::remove(program_dir_ / "TAVO.INI");
        pc::map_drive('P', program_dir_.path().string());
        dg::dg_build_program_paths("P:\\TAVO.EXE");
        tk::scr_init();
        tk::svc_printer_defaults();
    }

    void write_ini(const std::string& bytes) { th::write_file(program_dir_ / "TAVO.INI", bytes); }
    std::string read_ini() { return th::read_file(program_dir_ / "TAVO.INI"); }
};

TEST_F(ParameterFile, ReadsLinesIntoTheSettings) {
    struct Case {
        const char* file;
        const char* root;
        int attr_normal;
        const char* colour_text;
        const char* underline_on_text;
        const char* underline_off_text;
        const char* general_text;
    };
    const Case cases[] = {
        // One line: the root; everything else keeps its default.
        {"C:\\DATEN", "C:\\DATEN", 0x07, "7,0", "27 45 1", "27 45 48", ""},
        // Equal colours give 7 on 0; the text stays as stored.
        {"C:\\DATEN\r\n3,3\r\n", "C:\\DATEN", 0x07, "3,3", "27 45 1", "27 45 48", ""},
        // 9 is cut to 7 for the screen, the stored text is kept for the next save.
        {"C:\\DATEN\r\n9,1\r\n", "C:\\DATEN", 0x17, "9,1", "27 45 1", "27 45 48", ""},
        // An empty first line means the program directory; LF alone ends lines too.
        {"\n4,1\n", "P:\\", 0x14, "4,1", "27 45 1", "27 45 48", ""},
        // A colour line that is not digit, comma, digit is not taken.
        {"C:\\DATEN\r\n70\r\n", "C:\\DATEN", 0x07, "7,0", "27 45 1", "27 45 48", ""},
        // Sequences: the general one as text, the underline ones as bytes.
        {"C:\\D\r\n7,0\r\n27 13\r\n\x1B\x2D\x01\r\n\x1B\x2D\x30", "C:\\D", 0x07, "7,0",
         "27 45 1 ", "27 45 48 ", "27 13"},
        // A sequence whose text would not fit its field keeps the default.
        {"C:\\D\r\n7,0\r\n\r\ndddd\r\n", "C:\\D", 0x07, "7,0", "27 45 1", "27 45 48", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SetUp();
        write_ini(c.file);
        EXPECT_EQ(dg::dg_read_parameters(), 0);
        EXPECT_EQ(dg::paths.data_root, c.root);
        EXPECT_EQ(dg::paths.word_mask, dg::dg_root_subdir(c.root, "WORT_D\\*.#WN"));
        EXPECT_EQ(tk::scr.attr_normal, c.attr_normal);
        EXPECT_STREQ(tk::svc.colour_text, c.colour_text);
        EXPECT_STREQ(tk::svc.underline_on_text, c.underline_on_text);
        EXPECT_STREQ(tk::svc.underline_off_text, c.underline_off_text);
        EXPECT_STREQ(tk::svc.general_seq_text, c.general_text);
    }
    EXPECT_STREQ(tk::svc.general_seq, "");
}

TEST_F(ParameterFile, GeneralSequenceIsConvertedToBytes) {
    write_ini("C:\\D\r\n7,0\r\n27 13\r\n");
    ASSERT_EQ(dg::dg_read_parameters(), 0);
    EXPECT_STREQ(tk::svc.general_seq, "\x1B\x0D");
}

TEST_F(ParameterFile, MonochromeScreenReadsButDoesNotApplyColours) {
    pc::set_text_mode(7);
    tk::reset_screen_state();
    tk::scr_init();
    write_ini("C:\\D\r\n1,2\r\n");
    ASSERT_EQ(dg::dg_read_parameters(), 0);
    EXPECT_STREQ(tk::svc.colour_text, "7,0");
    EXPECT_EQ(tk::scr.attr_normal, 7);
    EXPECT_EQ(tk::scr.attr_inverse, 112);
}

TEST_F(ParameterFile, MissingOrUnusableFileAsksForTheRoot) {
    EXPECT_EQ(dg::dg_read_parameters(), 1);
    EXPECT_EQ(th::row_text(10), "");  // no message for a missing file
}

TEST_F(ParameterFile, OverLongRootIsRefusedAloudAndTheLinesAfterItStayInPlace) {
    // 24 fit the masks; 45 are more than the line reader's 38 as well.
    const std::string roots[] = {"C:\\A_VERY\\LONG\\DATA\\ROOT\\PATH", "C:\\" + std::string(42, 'L')};
    for (const std::string& root : roots) {
        SCOPED_TRACE(root);
        SetUp();
        write_ini(root + "\r\n4,1\r\n27 69\r\n\x1B\x2D\x02\r\n\x1B\x2D\x03");
        int result = 0;
        bool told = false;
        pc::headless::snapshot([&told] { told = th::row(11).find("Pfad zu lang!") != std::string::npos; });
        th::key("Enter");
        th::run([&result] { result = dg::dg_read_parameters(); });
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(told);
        EXPECT_EQ(dg::paths.data_root, "P:\\");
        EXPECT_STREQ(tk::svc.colour_text, "4,1");
        EXPECT_STREQ(tk::svc.general_seq_text, "27 69");
        EXPECT_STREQ(tk::svc.underline_on_text, "27 45 2 ");
        EXPECT_STREQ(tk::svc.underline_off_text, "27 45 3 ");
    }
}

TEST_F(ParameterFile, MissingFileIsWrittenWithoutAsking) {
    dg::dg_set_data_root("C:\\DATEN");
    th::Run r = th::run([] { dg::dg_save_parameters(); });
    EXPECT_FALSE(r.waiting);
    EXPECT_EQ(read_ini(), "C:\\DATEN\r\n7,0\r\n\r\n\x1B\x2D\x01\r\n\x1B\x2D\x30");
    EXPECT_EQ(tk::svc.params_changed, 0);
}

TEST_F(ParameterFile, ExistingFileIsWrittenOnlyWhenChangedAndAgreed) {
    dg::dg_set_data_root("C:\\NEU");
    write_ini("C:\\ALT");
    th::run([] { dg::dg_save_parameters(); });  // nothing changed: no question
    EXPECT_EQ(read_ini(), "C:\\ALT");

    tk::svc.params_changed = 1;
    th::key("n");  // nicht speichern
    th::run([] { dg::dg_save_parameters(); });
    EXPECT_EQ(read_ini(), "C:\\ALT");
    EXPECT_EQ(tk::svc.params_changed, 1);

    th::key("s");  // speichern
    th::run([] { dg::dg_save_parameters(); });
    EXPECT_EQ(read_ini().substr(0, 8), "C:\\NEU\r\n");
    EXPECT_EQ(tk::svc.params_changed, 0);
}

TEST_F(ParameterFile, UnderlineOffDefaultRoundTripsToItsByteText) {
    dg::dg_set_data_root("C:\\DATEN");
    th::run([] { dg::dg_save_parameters(); });
    ASSERT_EQ(dg::dg_read_parameters(), 0);
    EXPECT_STREQ(tk::svc.underline_off_text, "27 45 48 ");
    EXPECT_STREQ(tk::svc.underline_on_text, "27 45 1 ");
}

}  // namespace
