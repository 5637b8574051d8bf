// The evaluations in a whole run of TAVO: a pupil error file chosen, the short analysis shown
// and printed into the printer's file, the three list screens opened, then Datei / Ende.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "analysis/kinds.h"
#include "diagnosis/fd_golden.h"
#include "platform/headless.h"
#include "platform/pc.h"
#include "platform/printer.h"
#include "support/harness.h"
#include "support/host_files.h"
#include "tavo_road.h"

namespace fs = std::filesystem;

namespace {

class Evaluations : public TavoRoad {
protected:
    // Kept apart from the UTF-8 shots_ of the base class: these rows are CP437 and are searched
    // with ordinary string literals.
    std::map<std::string, std::vector<std::string>> rows_;  // CP437 rows

    void SetUp() override {
        TavoRoad::SetUp();
        fd::Header h;
        // The sums must agree with the records below: three items, of which haus for Haus and Rat
        // for Rad are wrong.
        h.n = 3;
        h.wrong_items = 2;
        h.main_group_sum = 2;
        const std::vector<fd::Record> records = {{"Haus", "haus", 1}, {"Rad", "Rat", 1}, {"Tor", "Tor", 0}};
        // The map key is the position in the table of kinds, which for 52 has to come from
        // kind_index, and the last member lists items counted from 0. Rad, item 1, stands under
        // both 5 and 52.
        const std::map<int, fd::Kind> kinds = {{1, {1, 1, 1, {0}}},
                                               {5, {5, 1, 1, {1}}},
                                               {an::kind_index(52), {52, 1, 1, {1}}}};
        // The same errors seen from the items: Haus has kind 1, Rad has kind 52, Tor has none.
        // Both views must be changed together.
        const std::vector<fd::ItemList> lists = {{{{1, 1}}}, {{{52, 1}}}, {}};
        const auto bytes = fd::file_bytes(h, records, kinds, lists);
        th::write_file(data_ / "DATEN" / "TAV_D" / "DIK12_1.FD", std::string(bytes.begin(), bytes.end()));
    }
    // The screen rows when the program next waits, kept under name.
    void keep(const std::string& name) { keep_rows(rows_[name]); }
    // Hides the base class's function of the same name. A screen that was never reached has no
    // rows, so the answer is false.
    bool shows(const std::string& name, const std::string& text) { return rows_show(rows_[name], text); }
    std::string dump(const std::string& name) {
        std::string s;
        for (const std::string& r : rows_[name]) s += r + "\n";
        return s;
    }
};

// Keys and snapshots are only queued here, and nothing runs before run(). Each keep() takes the
// screen at the next wait, so its place between the keys decides what it captures.
TEST_F(Evaluations, ChooseShowPrintAndEveryListScreen) {
    th::keys({"Enter", "Right", "Enter", "Enter"});  // start screen, Auswerten, Ausgabedatei bestimmen
    keep("chooser");
    th::key("Enter");  // the file
    keep("panel");
    th::keys({"Right", "Enter", "Down", "Enter"});  // Kurzanalyse
    keep("short");
    th::type("d");      // Drucken
    th::key("Enter");   // Ok, drucken
    keep("back");
    th::type("o");
    // The number of Down keys picks the item in the menu Auswerten: one for the short analysis,
    // two here, three and four for the lists further on.
    th::keys({"Right", "Enter", "Down", "Down", "Enter", "Enter"});  // Gesamtanalyse, Bildschirm
    th::key("Enter");  // the hint
    keep("fine");
    th::key("Enter");  // group 1
    keep("subgroups");
    th::type("o");
    th::key("Esc");
    th::keys({"Right", "Enter", "Down", "Down", "Down", "Enter", "Enter"});  // Wort <-> Fehlergruppen
    th::key("Enter");  // the hint
    keep("words");
    th::keys({"Down", "Enter"});  // Rad - Rat
    keep("detail");
    th::type("o");
    th::key("Esc");
    th::keys({"Right", "Enter", "Down", "Down", "Down", "Down", "Enter"});  // Fehlergruppe <-> Wörter
    th::key("Enter");  // the hint
    keep("groups");
    // The file holds the kinds 1, 5 and 52, so two steps down from the first reach 52.
    th::keys({"Down", "Down", "Enter"});  // 52
    keep("viewer");
    th::keys({"Esc", "Esc"});
    quit();

    const fs::path printout = data_ / "LPT1.PRN";
    // Must be set before run(), so that the printout lands in the temporary folder.
    pc::set_printer_file(printout.string());
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    EXPECT_EQ(r.code, 1);

    EXPECT_TRUE(shows("chooser", "MUSTER A 3a 1 DIK")) << dump("chooser");
    EXPECT_TRUE(shows("panel", "C:\\DATEN\\TAV_D\\DIK12_1.FD")) << dump("panel");
    EXPECT_TRUE(shows("short", "Fehler ohne OZF:")) << dump("short");
    EXPECT_TRUE(shows("short", " 2  von  98 Fehlergruppen")) << dump("short");
    EXPECT_TRUE(shows("fine", "1   Fälschl. kleiner Buchstabe  :   1")) << dump("fine");
    EXPECT_TRUE(shows("subgroups", "Feinfehler_Ausgabe")) << dump("subgroups");
    EXPECT_FALSE(shows("subgroups", "Untergruppen")) << dump("subgroups");
    // Items are numbered from 1 on the screen, so Rad, item 1 in the file, appears as 2.
    EXPECT_TRUE(shows("words", "  2  Rad  - Rat    1")) << dump("words");
    EXPECT_TRUE(shows("detail", "52  t  statt  d")) << dump("detail");
    EXPECT_TRUE(shows("groups", "52  t  statt  d ............... :    1")) << dump("groups");
    EXPECT_TRUE(shows("viewer", "Fehlergruppe_52")) << dump("viewer");
    EXPECT_TRUE(shows("viewer", "  2    Rad")) << dump("viewer");

    const std::string bytes = th::read_file(printout);
    // rfind with position 0 can match only at the very start, which makes this a test of the
    // prefix.
    EXPECT_EQ(bytes.rfind("\n\tF E H L E R Ü B E R S I C H T - K U R Z F O R M\n", 0), 0u) << bytes;
    // The printout closes with a bell and a form feed.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\a\f");
}

// Dienst / Datensatz löschen: the file is chosen and loaded as for an evaluation (the panel
// names it), shown with its data and deleted after the second confirmation.
TEST_F(Evaluations, DeletingARecordFromTheServiceMenu) {
    th::keys({"Enter", "Right", "Right", "Right", "Enter"});  // start screen, Dienst
    for (int i = 0; i < 7; ++i) th::key("Down");
    th::key("Enter");  // Datensatz löschen
    th::key("Enter");  // the file
    keep("box");
    th::type("d");     // Daten löschen
    keep("sure");
    th::type("l");     // löschen
    keep("after");
    quit();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(shows("box", "Datei: C:\\DATEN\\TAV_D\\DIK12_1.FD")) << dump("box");
    EXPECT_TRUE(shows("box", "Name: MUSTER  Vorname: ANNA")) << dump("box");
    EXPECT_TRUE(shows("sure", "Datenträger endgültig gelöscht!")) << dump("sure");
    EXPECT_FALSE(fs::exists(data_ / "DATEN" / "TAV_D" / "DIK12_1.FD"));
    EXPECT_TRUE(shows("after", "unbenannt")) << dump("after");
}

}  // namespace
