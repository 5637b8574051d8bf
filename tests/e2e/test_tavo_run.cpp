// Whole runs of TAVO on the headless back end: the sample data as drive C:, the program's
// own folder (parameter file) as drive P:.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "diagnosis/program.h"
#include "platform/dos.h"
#include "platform/exec.h"
#include "platform/headless.h"
#include "platform/pc.h"
#include "support/diagnosis_fixture.h"
#include "support/harness.h"
#include "support/host_files.h"

namespace fs = std::filesystem;

namespace {

// Starts with a line break because the root path is put in front of it, so a root of "C:" gives a
// first line "C:" and an empty second one. No NUL byte may be added: the string is built from a C
// literal and would end there.
const std::string INI_DEFAULTS = "\r\n7,0\r\n\r\n\x1B\x2D\x01\r\n\x1B\x2D\x30";

// Fixture whose tests queue keys and snapshots first, call run() once to let the program consume
// them in that order, and check the kept screens afterwards. The queue has to lead the program to
// its end, through quit() or a hand-over to another program.
class TavoRun : public th::DiagnosisFixture {
protected:
    th::TempDir data_{"tavo_data"};
    th::TempDir program_{"tavo_program"};
    // Filled by the snapshot callbacks while the program runs, so it holds nothing to check before
    // run() returns.
    std::map<std::string, std::vector<std::string>> shots_;  // CP437 rows of 80 cells

    void SetUp() override {
        th::DiagnosisFixture::SetUp();
        // Works on a copy, because runs create directories on drive C: and must leave the source
        // tree as it was.
        fs::copy(fs::path(TM_SOURCE_DIR) / "data" / "sample", data_.path(),
                 fs::copy_options::recursive);
    }

    // Starts TAVO with the drives mapped, after th::reset() left a clean layer.
    th::Run run(const std::vector<std::string>& args = {}) {
        pc::map_drive('C', data_.path().string());
        pc::map_drive('P', program_.path().string());
        pc::set_current_drive('C');
        return th::run_program(dg::tavo_main, "tavo", args);
    }
    // Keeps the screen under name at the program's next wait for input.
    void shot(const std::string& name) {
        // The callback runs after shot() has returned, so it takes name by value. Rows are
        // appended: a second shot under the same name would follow the first 25 rows, and row()
        // would still read the first picture.
        pc::headless::snapshot([this, name] {
            auto& rows = shots_[name];
            for (int r = 0; r < pc::TEXT_ROWS; ++r) rows.push_back(th::row(r));
        });
    }
    // A name without a shot yields an empty screen, on which row() throws and row_of() gives -1.
    // References stay valid when other names are looked up later, as std::map does not move its
    // elements.
    const std::vector<std::string>& screen(const std::string& name) { return shots_[name]; }
    static const std::string& row(const std::vector<std::string>& screen, int r) { return screen.at(r); }
    // Gives the first row containing text, or -1. Callers that use the result as an index assert
    // on it first.
    static int row_of(const std::vector<std::string>& screen, const std::string& text) {
        for (std::size_t r = 0; r < screen.size(); ++r)
            if (screen[r].find(text) != std::string::npos) return static_cast<int>(r);
        return -1;
    }
    // With this file in place the program goes from the start screen to the desktop without asking
    // for the root.
    void write_ini(const std::string& root) { th::write_file(program_ / "TAVO.INI", root + INI_DEFAULTS); }
    // Needs the desktop or the menu bar with Datei as the current title: Enter opens it, Up wraps
    // from the first entry to the last, Ende, Enter picks that, b confirms the quit question and
    // the last Enter answers the closing prompt.
    void quit() { th::keys({"Enter", "Up", "Enter", "b", "Enter"}); }
};

TEST_F(TavoRun, FirstStartAsksForTheRootAndWritesTheParameterFile) {
    shot("start");
    th::key("Enter");
    shot("root");
    // Confirm the root C:\, create TAV_D and NOTIZ_D, acknowledge each creation.
    th::keys({"Enter", "Alt-O", "Alt-O", "Enter", "Alt-O", "Enter"});
    quit();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    EXPECT_EQ(r.code, 1);
    // The prompt is 38 cells wide and starts at column 21, which leaves 21 cells on its right: it
    // is centred in 80.
    EXPECT_EQ(row(screen("start"), 23).substr(21, 38), "< Programmstart mit beliebiger Taste >");
    const int title = row_of(screen("root"), "Laufwerk/Verzeichnis der Tavo_Schülerdaten");
    ASSERT_GE(title, 0);
    EXPECT_NE(row(screen("root"), title + 2).find("Pfad   [C:\\ "), std::string::npos);
    // The dialog shows the root as C:\, but the file keeps it without the backslash.
    EXPECT_EQ(th::read_file(program_ / "TAVO.INI"), "C:" + INI_DEFAULTS);
    EXPECT_TRUE(fs::is_directory(data_ / "TAV_D"));
    EXPECT_TRUE(fs::is_directory(data_ / "NOTIZ_D"));
}

TEST_F(TavoRun, CloseRequestBacksOutAndAsksTheQuitQuestion) {
    write_ini("C:");
    th::key("Enter");  // start screen
    th::keys({"Enter", "Up"});  // Datei open
    // Made from a snapshot so that the request arrives while the program waits inside the open
    // drop-down. No Esc is queued: the program has to leave the menu by itself before it asks.
    pc::headless::snapshot([] { pc::request_quit(); });  // the window's close button
    shot("question");
    th::keys({"n", "Enter"});  // nicht beenden: the program goes on
    shot("menu");
    pc::headless::snapshot([] { pc::request_quit(); });
    th::keys({"b", "Enter"});
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    EXPECT_EQ(r.code, 1);
    EXPECT_GE(row_of(screen("question"), "Das Programm soll beendet werden!"), 0);
    EXPECT_EQ(row_of(screen("menu"), "Das Programm soll beendet werden!"), -1);
}

TEST_F(TavoRun, EveryMenuOpensAndEndEndsWithExitCodeOne) {
    write_ini("C:");
    th::key("Enter");  // start screen
    shot("desktop");
    th::key("Enter");
    shot("Datei");
    th::key("Right");
    shot("Auswerten");
    th::key("Right");
    shot("Uebung");
    th::key("Right");
    shot("Dienst");
    th::keys({"Esc", "Esc"});
    shot("after_esc");
    quit();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.exit_byte, 1);

    const auto& desktop = screen("desktop");
    // Compares the full row: 61 cells up to the end of Dienst plus 19 blanks make 80. This counts
    // Ü as one byte, as in CP437.
    EXPECT_EQ(row(desktop, 0), "          Datei          Auswerten      Übung          Dienst" +
                                   std::string(19, ' '));
    EXPECT_EQ(row(desktop, 1), std::string(80, '\xB0'));
    EXPECT_EQ(row(desktop, 10).substr(10, 54), "┌" + std::string(52, '\xC4') + "┐");
    EXPECT_EQ(row(desktop, 11).substr(10, 19), "│ aktuelle Dateien ");
    EXPECT_NE(row(desktop, 13).find("Test- /Übung:  unbenannt"), std::string::npos);
    EXPECT_NE(row(desktop, 15).find("Schülerdaten:  unbenannt"), std::string::npos);
    EXPECT_EQ(row(desktop, 24).substr(0, 50), " < F1 = Hilfe >   < ESC = zurück >  < ENTER = Ok >");

    // Each drop-down under its title, entries from row 2, all of one width (the byte length,
    // so the hot-letter mark leaves one blank at the end).
    const struct {
        // Also the key of the shot, hence the ASCII spelling Uebung; it must match the name given
        // to shot() above.
        const char* name;
        std::vector<std::string> entries;
    } menus[] = {
        {"Datei", {" Analysieren ", " Ändern      ", " Pfad/Verz.  ", " Ende        "}},
        {"Auswerten",
         {" Ausgabedatei bestimmen     ", " Kurzanalyse                ", " Gesamtanalyse              ",
          " Wort  <->  Fehlergruppen   ", " Fehlergruppe  <->  Wörter  ",
          " Notizdateien               ", " Test-/Übungsdatei ausgeben "}},
        {"Uebung", {" Test-Übung durchführen ", " MIRK-Übung auswählen   "}},
        {"Dienst",
         {" Texteditor             ", " Information            ", " Betriebssystem         ",
          " Bildschirmfarben       ", " Druckeroptionen        ", " Verzeichnis(se) anlegen",
          " Übungsdateien kopieren ", " Datensatz löschen      "}},
    };
    for (const auto& m : menus) {
        SCOPED_TRACE(m.name);
        const auto& s = screen(m.name);
        for (std::size_t j = 0; j < m.entries.size(); ++j)
            EXPECT_NE(row(s, 2 + static_cast<int>(j)).find("│" + m.entries[j] + " │"),
                      std::string::npos)
                << row(s, 2 + static_cast<int>(j));
        // The bottom border directly below the last entry shows that the menu has no further ones:
        // Datei has four entries in rows 2 to 5, so its border is in row 6.
        EXPECT_NE(row(s, 2 + static_cast<int>(m.entries.size())).find("└"), std::string::npos);
    }
    // Esc closes the drop-down, then leaves the bar: the loop shows the desktop again.
    EXPECT_EQ(screen("after_esc"), desktop);
}

TEST_F(TavoRun, EditorThatCannotStartLeavesAMessageAndTheMenu) {
    write_ini("C:");
    // The first Enter leaves the start screen, three times Right moves along the closed bar from
    // Datei to Dienst, and the last two open the menu and pick its first entry.
    th::keys({"Enter", "Right", "Right", "Right", "Enter", "Enter"});  // Dienst, Texteditor
    shot("failed");
    th::key("Enter");
    quit();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    EXPECT_EQ(r.code, 1);
    const auto& s = screen("failed");
    EXPECT_NE(row(s, 11).find(" Test-/Übungstexteditor kann  "), std::string::npos);
    EXPECT_NE(row(s, 12).find(" nicht gestartet werden!"), std::string::npos);
}

TEST_F(TavoRun, EditorTakesThePlaceOfTheProgram) {
    write_ini("C:");
    // An empty file will do, since the exec is recorded and its outcome is set by the next line.
    th::write_file(program_ / "ZEP.EXE", "");
    pc::set_exec_succeeds(true);
    th::keys({"Enter", "Right", "Right", "Right", "Enter", "Enter"});  // Dienst, Texteditor
    // No quit() is queued: the successful exec ends the program, with code 0 instead of the 1 that
    // Ende gives.
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    EXPECT_EQ(r.code, 0);
    ASSERT_EQ(pc::exec_calls().size(), 1u);
    const pc::ExecCall& call = pc::exec_calls()[0];
    EXPECT_EQ(call.program, (program_ / "ZEP.EXE").string());
    // The program is recorded as a host path, but its arguments keep DOS form. The last two have
    // the same form as those TAVO is started with in the greeting test below.
    EXPECT_EQ(call.args, (std::vector<std::string>{"P:\\TAVO.EXE", "C:", "ZEP"}));
}

TEST_F(TavoRun, AnalyseAsksForTheTextFormatAndGoesBack) {
    write_ini("C:");
    th::keys({"Enter", "Enter", "Enter"});  // Datei, Analysieren
    shot("format");
    th::key("z");  // zurück
    shot("back");
    th::key("Esc");
    quit();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    EXPECT_EQ(r.code, 1);
    const auto& s = screen("format");
    const int line = row_of(s, " Bitte bestimmen Sie das Format des zu analysierenden Textes");
    ASSERT_GE(line, 0);
    const int buttons = row_of(s, " MIRK ");
    // Also covers a missing button row: -1 cannot be greater than line, which is at least 0 here.
    ASSERT_GT(buttons, line);
    for (const char* b : {" TAVO ", " Freier Text ", " zurück ", " Hilfe "})
        EXPECT_NE(row(s, buttons).find(b), std::string::npos) << b;
    EXPECT_EQ(row_of(screen("back"), "Bitte bestimmen"), -1);
}

TEST_F(TavoRun, StartedFromTheEditorGreetsInsteadOfTheStartScreen) {
    write_ini("C:");
    shot("greeting");
    // One key answers the greeting and leads to the menu; there is no start screen to pass before
    // quit().
    th::key("Enter");
    quit();
    const th::Run r = run({"C:", "zep"});
    ASSERT_TRUE(r.exited) << r.message;
    const std::string greeting = " .... zur Weiterarbeit mit TAVO bitte eine Taste drücken! ";
    EXPECT_EQ(row(screen("greeting"), 0).substr(0, greeting.size()), greeting);
}

TEST_F(TavoRun, F1ShowsThePageOfWhereTheUserIsAndEscReturnsThere) {
    fs::copy_file(fs::path(TM_BIN_DIR) / "TAVO.HLP", program_ / "TAVO.HLP");
    write_ini("C:");
    th::key("Enter");  // start screen
    shot("desktop");
    th::key("F1");
    shot("desktop_help");
    th::key("Esc");
    shot("desktop_again");
    th::key("Enter");  // Datei
    th::key("F1");
    shot("menu_help");
    th::key("Esc");
    shot("menu_again");
    // Datei is still open here, so Right switches between open drop-downs, and three times Down
    // goes from entry 0 to entry 3 of Dienst.
    th::keys({"Right", "Right", "Right", "Down", "Down", "Down", "Enter"});  // Dienst, Bildschirmfarben
    th::key("F1");
    shot("dialog_help");
    th::keys({"Esc", "Esc", "Esc"});  // the help, the colour dialog, the menu
    // The three Esc before this led back to the desktop, so the way to Dienst starts again at
    // Datei.
    th::keys({"Enter", "Right", "Right", "Right", "Down", "Enter"});  // Dienst, Information
    shot("chooser");
    th::keys({"Esc"});
    quit();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    EXPECT_EQ(r.code, 1);

    // \x81 is ü in CP437, which makes the title 13 bytes long. The desktop and the open Datei menu
    // share this page.
    EXPECT_EQ(row(screen("desktop_help"), 2).substr(26, 13), "Das Hauptmen\x81");
    EXPECT_EQ(screen("desktop_again"), screen("desktop"));
    EXPECT_EQ(row(screen("menu_help"), 2).substr(26, 13), "Das Hauptmen\x81");
    EXPECT_NE(row(screen("menu_again"), 2).find("Analysieren"), std::string::npos);
    EXPECT_EQ(row(screen("dialog_help"), 2).substr(26, 25), "Dienst - Bildschirmfarben");
    EXPECT_EQ(row(screen("chooser"), 3).substr(10, 26), " Hilfe-Kontext ausw\x84hlen: ");
    EXPECT_EQ(row(screen("chooser"), 5).substr(9, 10), "ANALYSE-HG");
}

}  // namespace
