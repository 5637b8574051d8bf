#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "dg_test_env.h"
#include "diagnosis/data_paths.h"
#include "diagnosis/root_dialog.h"
#include "support/harness.h"
#include "toolkit/files.h"
#include "toolkit/input.h"
#include "toolkit/select_box.h"
#include "toolkit/services.h"

namespace {

// The root dialog over drive C: whose C:\DATEN holds all three data directories.
class RootDialog : public DiagnosisTest {
protected:
    void SetUp() override {
        DiagnosisTest::SetUp();
        for (const char* d : {"WORT_D", "NOTIZ_D"}) std::filesystem::create_directories(host("DATEN") / d);
        tk::file_scan_drives();
    }
    // Replaces the field's text, confirms it and the box.
    static void enter_root(const char* text) {
        th::key("Ctrl-Y");
        th::type(text);
        th::keys({"Enter", "Alt-O"});
    }
    // The row on which text stands when the program next waits, then a key closes it.
    static std::shared_ptr<int> message_row(const char* text) {
        auto found = std::make_shared<int>(-1);
        pc::headless::snapshot([found, text] {
            for (int r = 0; r < 25; ++r)
                if (th::row(r).find(text) != std::string::npos) *found = r;
        });
        th::key("Enter");
        return found;
    }
};

TEST_F(RootDialog, TypedDriveBecomesTheRootAndMarksTheChange) {
    for (const char* d : {"WORT_D", "TAV_D", "NOTIZ_D"}) std::filesystem::create_directories(host(d));
    enter_root("c:");
    th::run([] { dg::dg_root_dir_dialog(dg::ROOT_CHANGE); });
    EXPECT_EQ(dg::paths.data_root, "C:");
    EXPECT_EQ(dg::paths.word_mask, "C:\\WORT_D\\*.#WN");
    EXPECT_EQ(dg::paths.pupil_mask, "C:\\TAV_D\\*.FD");
    EXPECT_EQ(tk::svc.params_changed, 1);
}

TEST_F(RootDialog, UnchangedRootIsNotStoredAgain) {
    th::keys({"Enter", "Alt-O"});
    th::run([] { dg::dg_root_dir_dialog(dg::ROOT_CHANGE); });
    EXPECT_EQ(dg::paths.data_root, "C:\\DATEN");
    EXPECT_EQ(tk::svc.params_changed, 0);
}

TEST_F(RootDialog, RefusedRootsAskAgainAndCancelKeepsTheOld) {
    struct Case {
        const char* typed;
        const char* message;
    };
    const std::string full_field = "c:" + std::string(36, 'd');  // the backslash makes it 39
    const Case cases[] = {
        {"x:\\daten", "Fehler:  Laufwerk existiert nicht!"},
        {full_field.c_str(), "Fehler:  Pfad zu lang! (max. 24 Zeichen)"},
        {"c:\\datenordner", "Fehler:  kein gültiger DOS-Name!"},
        {"c:\\da ten", "Fehler:  kein gültiger DOS-Name!"},
        {"c:\\dat*", "Fehler:  kein gültiger DOS-Name!"},
        {"c:\\ein\\viel\\zu\\langer\\pfad", "Fehler:  Pfad zu lang! (max. 24 Zeichen)"},
        // A root that does not exist: its WORT_D cannot be created.
        {"c:\\fehlt", "FEHLER:   Verzeichnis kann nicht angelegt werden!"},
        // An empty field names no directory (not the root of the drive).
        {"", "Bezeichnete(s) Datei/Verzeichnis nicht gefunden!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SetUp();
        enter_root(c.typed);
        if (std::string(c.typed) == "c:\\fehlt") th::key("Alt-O");  // create WORT_D
        const auto row = message_row(c.message);
        th::key("Esc");
        th::run([] { dg::dg_root_dir_dialog(dg::ROOT_CHANGE); });
        EXPECT_GE(*row, 0);
        EXPECT_EQ(dg::paths.data_root, "C:\\DATEN");
        EXPECT_EQ(tk::svc.params_changed, 0);
        EXPECT_FALSE(std::filesystem::exists(host("WORT_D")));
    }
}

TEST_F(RootDialog, CreatingTheDirectoriesOffersWordFilesForAnEmptyWordDirectory) {
    // WORT_D holds no word file: the copy form opens on it (cancelled here: nothing copied).
    th::keys({"Enter", "Alt-O"});
    const auto form = message_row(" Wortdateien kopieren!");  // Enter moves to the next field
    th::keys({"Esc", "Enter"});                              // cancelled, the count box
    th::run([] { dg::dg_root_dir_dialog(dg::ROOT_MAKE_DIRS); });
    EXPECT_GE(*form, 0);

    // With a word file there, the directories are simply confirmed.
    th::write_file(host("DATEN/WORT_D/DIKTAT1.#WN"), "Haus\r\n");
    th::keys({"Enter", "Alt-O"});
    const th::Run run = th::run([] { dg::dg_root_dir_dialog(dg::ROOT_MAKE_DIRS); });
    EXPECT_FALSE(run.waiting) << run.screen;
}

TEST_F(RootDialog, DeclinedDirectoryBlocksTheWorkflowsUntilAllExist) {
    std::filesystem::remove(host("DATEN") / "NOTIZ_D");
    th::keys({"Enter", "Alt-O", "Alt-N", "Alt-O"});  // first start: decline NOTIZ_D
    th::run([] { dg::dg_root_dir_dialog(dg::ROOT_FIRST_START); });
    EXPECT_TRUE(dg::root_dialog.dirs_declined);
    EXPECT_EQ(dg::paths.data_root, "C:\\DATEN");

    th::keys({"Enter", "Alt-O", "Alt-O", "Enter"});  // asked again: create it
    int result = 0;
    th::run([&result] { result = dg::dg_ensure_root_dir(); });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(std::filesystem::is_directory(host("DATEN") / "NOTIZ_D"));
    EXPECT_FALSE(dg::root_dialog.dirs_declined);
    th::run([&result] { result = dg::dg_ensure_root_dir(); });
    EXPECT_EQ(result, 0);
}

}  // namespace
