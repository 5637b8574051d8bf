// F1 on each screen of TAVO's workflows shows that screen's own help page: whole runs from
// the start screen to the screen, F1, and the title in the help window's frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/state.h"
#include "diagnosis/reset.h"
#include "platform/cp437.h"
#include "support/harness.h"
#include "support/help_window.h"
#include "support/host_files.h"
#include "tavo_road.h"
#include "toolkit/reset.h"

namespace fs = std::filesystem;

namespace {

class HelpPages : public TavoRoad {
protected:
    void SetUp() override {
        TavoRoad::SetUp();
        fs::copy_file(fs::path(TM_BIN_DIR) / "TAVO.HLP", program_ / "TAVO.HLP");
        th::write_file(data_ / "DATEN" / "WORT_D" / "DIKTAT1.#WN", "Haus\r\nBoot\r\nMaus\r\n");
    }
    void to_entry_of_new_pupil();
};

// Datei / Analysieren, TAVO: the hint, then the word file DIKTAT1.#WN chosen.
void own_test_with_word_file() {
    th::keys({"Enter", "Enter", "t", "Enter", "Ctrl-Y"});
    th::type("DIKTAT1.#WN");
    th::key("Enter");
}

// Then no item list, no pupil file yet: the base data of a new pupil, and the entry screen.
void HelpPages::to_entry_of_new_pupil() {
    own_test_with_word_file();
    th::keys({"n", "n"});
    enter_new_pupil();
}

TEST_F(HelpPages, EachScreenShowsItsOwnPage) {
    struct Case {
        const char* screen;
        std::function<void()> prepare;  // the data as this case needs it
        std::function<void()> reach;    // keys from the start screen on
        const char* shown;              // what the screen itself shows
        const char* title;              // of the page F1 opens
    };
    const fs::path root = data_ / "DATEN";
    const Case cases[] = {
        {"root dialog at the first start", [this] { fs::remove(program_ / "TAVO.INI"); }, [] {},
         "Laufwerk/Verzeichnis der Tavo_Sch", "Datei - Pfad/Verzeichnis"},
        {"root dialog before a data entry, after a data directory was declined",
         [&root] { fs::remove(root / "NOTIZ_D"); },
         [] {
             // Dienst / Verzeichnis(se) anlegen: NOTIZ_D is missing and not created.
             th::keys({"Enter", "Right", "Right", "Right", "Down", "Down", "Down", "Down", "Down", "Enter"});
             th::keys({"Enter", "Alt-O", "Alt-N", "Alt-O"});
             th::keys({"Enter", "Enter", "t", "Enter"});  // Datei / Analysieren, TAVO, the hint
         },
         "Laufwerk/Verzeichnis der Tavo_Sch", "Datei - Pfad/Verzeichnis"},
        {"item list of the word file", [] {},
         [] {
             own_test_with_word_file();
             th::key("j");  // ja, ansehen
         },
         "DIKTAT1.#WN", "Textfenster"},
        {"base-data form of a new pupil", [] {},
         [] {
             own_test_with_word_file();
             th::keys({"n", "n"});  // nein, weiter; no pupil file yet: anderer Name
         },
         "Schülerdatei anlegen: Basisdaten eingeben", "Basisdaten eines Schülers"},
        {"test date of a known pupil", [] {},
         [this] {
             to_entry_of_new_pupil();
             th::keys({"Alt-S", "Enter"});  // saved as DIK12_1.FD
             own_test_with_word_file();
             th::keys({"n", "Enter"});      // that pupil's file
         },
         "Datum der Testdurchführung eingeben", "Basisdaten eines Schülers"},
        {"entry screen of a new pupil", [] {}, [this] { to_entry_of_new_pupil(); },
         "Eingabe der Schülerfehlerworte", "Dateneingabe"},
        {"correction screen of a free text",
         [&root] { th::write_file(root / "WORT_D" / "AUFSATZ.TXT", "Der Hunt bellt.\r\n"); },
         [this] {
             th::keys({"Enter", "Enter", "f", "Enter", "Ctrl-Y"});  // Freier Text, the hint
             th::type("AUFSATZ.TXT");
             th::keys({"Enter", "n", "Enter", "n"});  // no preview, the count, a new pupil
             enter_new_pupil();
         },
         " Schülerwort ", "Dateneingabe"},
        {"entry screen of Datei / Ändern", [] {},
         [this] {
             to_entry_of_new_pupil();
             th::keys({"Alt-S", "Enter"});                   // saved as DIK12_1.FD
             th::keys({"Enter", "Down", "Enter", "Enter"});  // Datei / Ändern, that file
         },
         "Eingabe der Schülerfehlerworte", "Dateneingabe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // A clean program for each run: the last one was left waiting with its windows open.
        th::reset();
        tk::reset_toolkit();
        an::reset_analysis_state();
        dg::reset_diagnosis();
        write_ini();
        for (const char* dir : {"WORT_D", "TAV_D", "NOTIZ_D"}) fs::create_directories(root / dir);
        fs::remove(root / "TAV_D" / "DIK12_1.FD");
        c.prepare();
        th::key("Enter");  // start screen
        c.reach();
        std::vector<std::string> before, help;
        keep_rows(before);
        th::key("F1");
        keep_rows(help);
        const th::Run r = run();
        EXPECT_TRUE(r.waiting) << r.message;
        EXPECT_TRUE(rows_show(before, c.shown)) << r.screen;
        EXPECT_EQ(pc::cp437_to_utf8(th::help_window_title(help.at(2))), pc::cp437_to_utf8(c.title)) << r.screen;
    }
}

}  // namespace
