// Auswerten / Notizdateien: any .NOT file of NOTIZ_D, and no other.
#include <gtest/gtest.h>

#include <filesystem>

#include "diagnosis/data_paths.h"
#include "diagnosis/notes.h"
#include "dg_test_env.h"

namespace {

class NotesFilesTest : public DiagnosisTest {
protected:
    void SetUp() override {
        DiagnosisTest::SetUp();
        std::filesystem::create_directories(host("DATEN/NOTIZ_D"));
        std::filesystem::create_directories(host("DATEN/WORT_D"));
        // This word file with known content is what the refusal test tries to reach by a relative
        // name.
        th::write_file(host("DATEN/WORT_D/DIKTAT1.#WN"), "Haus\r\n");
    }
    // Keys must be queued before this call, since dg_notes_files runs to its end inside it. A run
    // still waiting means the keys did not close every dialog.
    void run_notes() {
        const th::Run run = th::run([] { dg::dg_notes_files(); });
        ASSERT_FALSE(run.waiting) << run.message << run.screen;
    }
};

TEST_F(NotesFilesTest, ANewNoteIsWrittenInNotizD) {
    th::key("Ctrl-Y");
    th::type("KLASSE3.NOT");
    th::key("Enter");
    th::type("Elternabend");
    th::key("Alt-S");
    run_notes();
    // The typed text had no line end; the saved line gets CR LF.
    EXPECT_EQ(th::read_file(host("DATEN/NOTIZ_D/KLASSE3.NOT")), "Elternabend\r\n");
}

TEST_F(NotesFilesTest, OtherNamesAreRefusedSoNoWordFileIsOverwritten) {
    th::key("Ctrl-Y");
    // Seen from NOTIZ_D, this name climbs out to an existing file in WORT_D.
    th::type("..\\WORT_D\\DIKTAT1.#WN");
    th::key("Enter");
    auto box = shot_then_key("Enter");  // the refusal
    th::key("Esc");                    // the selector again: cancelled
    run_notes();
    EXPECT_NE(box->find("Notizdateien enden auf .NOT!"), std::string::npos) << *box;
    EXPECT_EQ(th::read_file(host("DATEN/WORT_D/DIKTAT1.#WN")), "Haus\r\n");
    // The refusal has to come before any writing, so DIKTAT1.NO$ must not appear beside the word
    // file either.
    EXPECT_FALSE(std::filesystem::exists(host("DATEN/WORT_D/DIKTAT1.NO$")));
}

}  // namespace
