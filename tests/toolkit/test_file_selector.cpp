#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/pc.h"
#include "service_fixture.h"
#include "support/harness.h"
#include "support/host_files.h"
#include "toolkit/file_name_editor.h"
#include "toolkit/file_selector.h"
#include "toolkit/files.h"
#include "toolkit/screen.h"

namespace {

using service_test::ServiceTest;

// C: holds DATA with mixed-case and long host names, a read-only file, a FIFO and two
// folders, and BIG with 40 files; D: holds two files.
class FileSelectorTest : public ServiceTest {
protected:
    th::TempDir c{"selector_c"};
    th::TempDir d{"selector_d"};

    // The drives are mapped before file_scan_drives, so that the scan finds both letters and the
    // directory list can offer the other drive.
    void SetUp() override {
        ServiceTest::SetUp();
        pc::map_drive('C', c.path().string());
        pc::map_drive('D', d.path().string());
        pc::set_current_drive('C');
        tk::file_scan_drives();
        std::filesystem::create_directories(c / "DATA" / "SUB");
        std::filesystem::create_directories(c / "DATA" / "Lower");
        std::filesystem::create_directories(c / "BIG");
        for (const char* name : {"Alpha.txt", "beta.TXT", "a long host name.txt", "README", "A.TXT", "ABC.TXT"})
            th::write_file(c / "DATA" / name, "x");
        th::write_file(c / "DATA" / "RO.TXT", "x");
        chmod((c / "DATA" / "RO.TXT").c_str(), 0444);
        // A FIFO has a valid DOS name but is no regular file, so it tests that the list leaves
        // such entries out.
        mkfifo((c / "DATA" / "PIPE.TXT").c_str(), 0644);
        th::write_file(c / "DATA" / "SUB" / "NOTE.DOC", "x");
        // Forty files in three columns give 13 full rows and a last one with F39 alone. Ten rows
        // fit on the screen, so this folder has to scroll.
        for (int i = 0; i < 40; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "F%02d.DAT", i);
            th::write_file(c / "BIG" / name, "x");
        }
        th::write_file(d / "ONE.TXT", "x");
        th::write_file(d / "TWO.TXT", "x");
    }

    // The name comes before the mask in f_choose_file but last here, since few tests would change
    // it. With must_exist 1 a typed name that is not found brings up a box instead of being
    // returned.
    static std::string choose(const std::string& dir = "C:\\DATA", const std::string& mask = "*.*",
                              int must_exist = 1, const std::string& name = "*.*") {
        return tk::f_choose_file(dir, name, mask, must_exist);
    }
    struct TypedCase {
        const char* typed;
        const char* result;  // what the dialog returns ("" for a case that goes on)
        const char* dir;     // the folder shown next, or ""
        const char* mask;
        const char* box;     // a text of the box shown, or ""
    };
    // Each case types into a fresh dialog on dir (must_exist 1) and presses Enter.
    static void run_typed(const std::string& dir, const std::string& mask, const std::vector<TypedCase>& cases) {
        for (const TypedCase& k : cases) {
            // Ctrl-Y empties the Name field, so the typed text replaces the preset name rather
            // than mixing with it.
            keys({"Ctrl-Y"});
            type(k.typed);
            keys({"Enter"});
            if (*k.box != '\0') {
                at_wait([&k] { EXPECT_TRUE(on_screen(k.box)) << k.typed; });
                keys({"Esc"});  // the box
            } else if (*k.dir != '\0') {
                at_wait([&k] { EXPECT_EQ(shown_dir(), k.dir) << k.typed; });
            }
            // The number of Esc keys must match what is open. A case with a box uses two, one for
            // the box and one for the dialog; a folder change uses one; a case with a result uses
            // none, because Enter has already closed the dialog.
            if (*k.result == '\0') keys({"Esc"});
            EXPECT_EQ(choose(dir, mask), k.result) << k.typed;
            EXPECT_EQ(tk::selector.mask, k.mask) << k.typed;
        }
    }
    // The file names of a list row, as shown at columns 10, 25 and 40.
    static std::string file_row(int row) {
        std::string s;
        for (int col : {10, 25, 40}) {
            std::string cell = ServiceTest::row_text(row, col, 12);
            // Cuts the padding. In a blank cell find_last_not_of gives npos, and npos + 1 wraps to
            // 0, so the whole cell is erased and then skipped.
            cell.erase(cell.find_last_not_of(' ') + 1);
            if (!cell.empty()) s += (s.empty() ? "" : " ") + cell;
        }
        return s;
    }
    // Joins the ten visible rows of the right-hand list with single blanks, so a test can compare
    // them as one string. Entries scrolled out of view are missing from it.
    static std::string dir_entries() {
        std::string s;
        for (int row = 11; row <= 20; ++row) {
            std::string cell = ServiceTest::row_text(row, 58, 12);
            cell.erase(cell.find_last_not_of(' ') + 1);
            if (!cell.empty()) s += (s.empty() ? "" : " ") + cell;
        }
        return s;
    }
    static std::string trimmed(int row, int col, int n) {
        std::string s = ServiceTest::row_text(row, col, n);
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    static std::string name_field() { return trimmed(5, 15, 50); }
    static std::string shown_dir() { return trimmed(7, 8, 50); }
    // Looks at one screen row at a time, so a text that runs over two rows is not found.
    static bool on_screen(const std::string& text) {
        for (int r = 0; r < 25; ++r)
            if (th::row(r).find(text) != std::string::npos) return true;
        return false;
    }
};

// The names come out in upper case and sorted, three to a row. In the right-hand list the folders
// stand first and the other drive last; the current drive C is not offered.
TEST_F(FileSelectorTest, ListsVisibleFilesAndFoldersSorted) {
    at_wait([] {
        // The field part starts at column 8 and is 58 wide, so the closing bracket at column 65 is
        // its last cell.
        EXPECT_EQ(row_text(5, 8, 58), compose(8, 58, {{8, "Name: [C:\\DATA\\*.*"}, {65, "]"}}));
        EXPECT_EQ(shown_dir(), "C:\\DATA");
        EXPECT_EQ(row_text(9, 8, 64), compose(8, 64, {{8, "Dateien"}, {57, "Laufw./Verz."}}));
        // Long and special host names stay invisible; the read-only file is listed.
        EXPECT_EQ(file_row(11), "A.TXT ABC.TXT ALPHA.TXT");
        EXPECT_EQ(file_row(12), "BETA.TXT README RO.TXT");
        EXPECT_EQ(file_row(13), "");
        EXPECT_EQ(dir_entries(), ". .. LOWER SUB [-D-]");
        // With fewer than ten rows of entries, both lists show a plain border where the scroll
        // arrows would be.
        for (int row = 11; row <= 20; ++row) {
            EXPECT_EQ(row_text(row, 53, 1), "│");
            EXPECT_EQ(row_text(row, 72, 1), "│");
        }
        // The line character takes several bytes, so the row is built by appending it 66 times;
        // with the two corner pieces that makes 68 cells.
        EXPECT_EQ(row_text(22, 6, 68), "├" + [] { std::string s; for (int i = 0; i < 66; ++i) s += "─"; return s; }() + "┤");
        EXPECT_EQ(row_text(23, 8, 42), "  <Ok, weiter>   <abbrechen>    <Hilfe>   ");
        EXPECT_EQ(attr_at(23, 11), tk::scr.attr_bright);
    });
    keys({"Esc"});
    EXPECT_EQ(choose(), "");
    expect_no_residue();
    EXPECT_EQ(pc::current_drive(), 'C');
}

// The extension is matched apart from the name: "*" finds only README, which has none, while "*.*"
// finds README too. "?" stands for one character here, so "?.TXT" gives A.TXT but not ABC.TXT.
// Small letters in a mask match as well.
TEST_F(FileSelectorTest, MasksFollowDosWildcardRules) {
    struct Case {
        const char* mask;
        const char* row11;
        const char* row12;
    };
    const Case cases[] = {
        {"*.*", "A.TXT ABC.TXT ALPHA.TXT", "BETA.TXT README RO.TXT"},
        {"*.TXT", "A.TXT ABC.TXT ALPHA.TXT", "BETA.TXT RO.TXT"},
        {"a.txt", "A.TXT", ""},
        {"?.TXT", "A.TXT", ""},
        {"A*.*", "A.TXT ABC.TXT ALPHA.TXT", ""},
        {"*", "README", ""},
    };
    for (const Case& k : cases) {
        at_wait([&k] {
            EXPECT_EQ(file_row(11), k.row11) << k.mask;
            EXPECT_EQ(file_row(12), k.row12) << k.mask;
        });
        keys({"Esc"});
        EXPECT_EQ(choose("C:\\DATA", k.mask), "");
    }
}

TEST_F(FileSelectorTest, ScrollingTheFileListAndBack) {
    // The bar is 12 cells wide, the length of a full 8.3 name, so its first and last cells are
    // checked.
    const auto bar_on = [](int row, int col) {
        EXPECT_EQ(attr_at(row, col), tk::scr.attr_normal);
        EXPECT_EQ(attr_at(row, col + 11), tk::scr.attr_normal);
    };
    at_wait([] {
        EXPECT_EQ(row_text(11, 53, 1), "\x18");
        EXPECT_EQ(row_text(20, 53, 1), "\x19");
        EXPECT_EQ(row_text(15, 53, 1), "▓");
        EXPECT_EQ(file_row(20), "F27.DAT F28.DAT F29.DAT");
    });
    // Tab into the files: the first key shows the bar, Right moves it.
    keys({"Tab", "Down", "Right"});
    at_wait([&] {
        bar_on(11, 25);
        EXPECT_EQ(name_field(), "C:\\BIG\\F01.DAT");
    });
    // The bar starts on F01 in the top row. Nine Downs bring it to F28 at row 20, and the tenth
    // scrolls the list by one row, which puts F31 under it.
    for (int i = 0; i < 10; ++i) keys({"Down"});
    at_wait([&] {
        EXPECT_EQ(file_row(11), "F03.DAT F04.DAT F05.DAT");
        EXPECT_EQ(file_row(20), "F30.DAT F31.DAT F32.DAT");
        bar_on(20, 25);
        EXPECT_EQ(name_field(), "C:\\BIG\\F31.DAT");
    });
    // One more scroll reaches the last row, which has one file: the bar moves left onto it.
    for (int i = 0; i < 3; ++i) keys({"Down"});
    // The steps go from F31 over F34 to F37, and the next row holds only F39. Its second column is
    // empty, so the bar cannot stay at column 25.
    at_wait([&] {
        EXPECT_EQ(file_row(20), "F39.DAT");
        bar_on(20, 10);
    });
    // Thirteen Ups cover the 13 rows from F39 back to F00. The bar stays in the first column and
    // does not return to the second one it came from.
    for (int i = 0; i < 13; ++i) keys({"Up"});
    at_wait([&] {
        EXPECT_EQ(file_row(11), "F00.DAT F01.DAT F02.DAT");
        bar_on(11, 10);
    });
    keys({"Enter"});
    EXPECT_EQ(choose("C:\\BIG"), "C:\\BIG\\F00.DAT");
}

TEST_F(FileSelectorTest, ScrollingTheDirectoryListByKeysAndArrows) {
    for (int i = 0; i < 12; ++i) std::filesystem::create_directories(c / "BIG" / ("D" + std::to_string(10 + i)));
    // ". .. D10 .. D21 [-D-]": 15 entries, 10 shown.
    at_wait([] {
        EXPECT_EQ(row_text(11, 72, 1), "\x18");
        EXPECT_EQ(row_text(20, 72, 1), "\x19");
        EXPECT_EQ(dir_entries(), ". .. D10 D11 D12 D13 D14 D15 D16 D17");
    });
    // The first Down shows the bar on ".", nine reach row 20, two more scroll.
    keys({"Alt-L"});
    for (int i = 0; i < 12; ++i) keys({"Down"});
    // With the bar on a folder, the Name field shows that folder's path followed by the mask, not
    // a file name.
    at_wait([] {
        EXPECT_EQ(dir_entries(), "D10 D11 D12 D13 D14 D15 D16 D17 D18 D19");
        EXPECT_EQ(attr_at(20, 58), tk::scr.attr_normal);
        EXPECT_EQ(name_field(), "C:\\BIG\\D19\\*.*");
    });
    // The arrows move the bar of the list that holds it.
    click(20, 72);
    click(20, 72);
    // The two clicks scroll by one entry each and leave the bar on D21 at row 20. The click on the
    // upper arrow then moves it to D20 without scrolling, and that is the folder Enter opens.
    at_wait([] { EXPECT_EQ(dir_entries(), "D12 D13 D14 D15 D16 D17 D18 D19 D20 D21"); });
    click(11, 72);
    keys({"Enter"});
    at_wait([] { EXPECT_EQ(shown_dir(), "C:\\BIG\\D20"); });
    keys({"Esc"});
    EXPECT_EQ(choose("C:\\BIG"), "");
}

// Walks from DATA into SUB, back up, to the root and over to D:. The current drive must still be C
// at the end, although the file was chosen on D:.
TEST_F(FileSelectorTest, TheDirectoryListChangesFolderAndDrive) {
    // Alt-L, the first key shows the bar on "."; down to SUB and in.
    keys({"Alt-L", "Down", "Down", "Down", "Down", "Enter"});
    at_wait([] {
        EXPECT_EQ(shown_dir(), "C:\\DATA\\SUB");
        EXPECT_EQ(file_row(11), "NOTE.DOC");
        EXPECT_EQ(dir_entries(), ". .. [-D-]");
    });
    // ".." goes back up, "." to the root.
    keys({"Alt-L", "Down", "Down", "Enter"});
    at_wait([] { EXPECT_EQ(shown_dir(), "C:\\DATA"); });
    keys({"Alt-L", "Down", "Enter"});
    // A root folder has no "." or ".." entry, so the third Down already reaches [-D-].
    at_wait([] {
        EXPECT_EQ(shown_dir(), "C:\\");
        EXPECT_EQ(dir_entries(), "BIG DATA [-D-]");
    });
    keys({"Alt-L", "Down", "Down", "Down", "Enter"});
    at_wait([] {
        EXPECT_EQ(shown_dir(), "D:\\");
        EXPECT_EQ(file_row(11), "ONE.TXT TWO.TXT");
        EXPECT_EQ(dir_entries(), "[-C-]");
    });
    // Alt-D goes to the file list. The first Down shows the bar on ONE.TXT, Right moves it to
    // TWO.TXT, and Enter takes it.
    keys({"Alt-D", "Down", "Right", "Enter"});
    EXPECT_EQ(choose(), "D:\\TWO.TXT");
    EXPECT_EQ(pc::current_drive(), 'C');
}

// A folder whose path would pass 50 characters: after the box neither the result nor the Name
// field keeps the entry shown before, and Enter opens nothing.
TEST_F(FileSelectorTest, AFolderWithATooLongPathIsNeverTaken) {
    const std::string dir = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDD";  // 37 characters
    std::filesystem::create_directories(c / "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDD/EEEEEEEE.EEE");
    // Alt-L, the first key shows the bar on "."; down over ".." to the long folder.
    keys({"Alt-L", "Down", "Down", "Down"});
    at_wait([] { EXPECT_TRUE(on_screen("Der Name ist zu lang!")); });
    keys({"Enter"});  // the box
    at_wait([] { EXPECT_EQ(name_field(), ""); });
    keys({"Enter"});  // on the long folder
    at_wait([] {
        EXPECT_TRUE(on_screen("Der Name ist zu lang!"));
        EXPECT_EQ(shown_dir(), "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDD");
    });
    keys({"Enter", "Enter", "Esc"});  // the box, Enter again, the box, out
    at_wait([] { EXPECT_EQ(shown_dir(), "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDD"); });
    keys({"Esc"});
    EXPECT_EQ(choose(dir), "");
}

// Covers what Enter does with a typed text: a file is returned, a folder is entered, a wildcard
// becomes the new mask, and the rest brings up a box and leaves the mask as it was. The too-long
// case reaches 52 characters with "C:\DATA\" in front, over the limit of 50.
TEST_F(FileSelectorTest, TypedNames) {
    run_typed("C:\\DATA", "*.*", {
        {"ALPHA.TXT", "C:\\DATA\\ALPHA.TXT", "", "*.*", ""},
        {"ro.txt", "C:\\DATA\\RO.TXT", "", "*.*", ""},
        {"C:\\BIG\\F07.DAT", "C:\\BIG\\F07.DAT", "", "*.*", ""},
        {"NIX.TXT", "", "", "*.*", "Datei/Verzeichnis nicht gefunden!"},
        {"*.TXT", "", "C:\\DATA", "*.TXT", ""},
        {"SUB\\", "", "C:\\DATA\\SUB", "*.*", ""},
        {"sub", "", "C:\\DATA\\SUB", "*.*", ""},
        {"..", "", "C:\\", "*.*", ""},
        {"\\BIG", "", "C:\\BIG", "*.*", ""},
        {"/", "", "C:\\", "*.*", ""},
        {"D:", "", "D:\\", "*.*", ""},
        {"C:\\DATA\\SUB\\*.DOC", "", "C:\\DATA\\SUB", "*.DOC", ""},
        {"Q:\\X.TXT", "", "", "*.*", "Datei/Verzeichnis nicht gefunden!"},
        {"..\\..\\..", "", "", "*.*", "Datei/Verzeichnis nicht gefunden!"},
        {"VERZEICHNIS\\X.TXT", "", "", "*.*", "Datei/Verzeichnis nicht gefunden!"},
        {"VERZEICH\\VERZEICH\\VERZEICH\\VERZEICH\\NAME.TXT", "", "", "*.*", "Der Name ist zu lang!"},
    });
}

// A typed path reaches files and folders outside the shown one; the result is always the
// full path, so callers can store it and open it again later.
TEST_F(FileSelectorTest, TypedPathsLeaveTheShownFolder) {
    // The host folder is "Texte" in mixed case, so the upper-case results show that the path is
    // matched without regard to case and returned in DOS form.
    std::filesystem::create_directories(c / "DATEN" / "WORT_D");
    std::filesystem::create_directories(c / "Texte" / "Klasse_3");
    th::write_file(c / "DATEN" / "LISTE.#WN", "x");
    th::write_file(c / "Texte" / "Aufsatz.txt", "x");
    th::write_file(c / "Texte" / "Klasse_3" / "DIKTAT.TXT", "x");
    // The start folder lies two levels down, so a third ".." climbs above the root and the box
    // then shows the text as typed. The mask fits no .TXT file, yet a typed one is still returned:
    // the mask filters only the list. The path that starts with 59 characters is accepted because
    // 28 are left once its ".." are resolved, while the three nested folders still make 53.
    run_typed("C:\\DATEN\\WORT_D", "*.#W*", {
        {"C:\\TEXTE\\AUFSATZ.TXT", "C:\\TEXTE\\AUFSATZ.TXT", "", "*.#W*", ""},
        {"c:\\Texte\\Aufsatz.Txt", "C:\\TEXTE\\AUFSATZ.TXT", "", "*.#W*", ""},
        {"\\TEXTE\\AUFSATZ.TXT", "C:\\TEXTE\\AUFSATZ.TXT", "", "*.#W*", ""},
        {"D:\\ONE.TXT", "D:\\ONE.TXT", "", "*.#W*", ""},
        {"d:two.txt", "D:\\TWO.TXT", "", "*.#W*", ""},
        {"..\\LISTE.#WN", "C:\\DATEN\\LISTE.#WN", "", "*.#W*", ""},
        {"..\\..\\TEXTE\\.\\AUFSATZ.TXT", "C:\\TEXTE\\AUFSATZ.TXT", "", "*.#W*", ""},
        // Longer than 50 characters only before its ".." are resolved.
        {"..\\..\\TEXTE\\KLASSE_3\\..\\KLASSE_3\\DIKTAT.TXT", "C:\\TEXTE\\KLASSE_3\\DIKTAT.TXT", "", "*.#W*", ""},
        {"..\\", "", "C:\\DATEN", "*.#W*", ""},
        {"..\\..\\Texte", "", "C:\\TEXTE", "*.#W*", ""},
        {"C:\\TEXTE\\KLASSE_3\\", "", "C:\\TEXTE\\KLASSE_3", "*.#W*", ""},
        {"..\\..\\TEXTE\\*.TXT", "", "C:\\TEXTE", "*.TXT", ""},
        {"C:\\TEXTE\\FEHLT.TXT", "", "", "*.#W*", "<C:\\TEXTE\\FEHLT.TXT>"},
        {"C:\\FEHLT\\AUFSATZ.TXT", "", "", "*.#W*", "<C:\\FEHLT\\AUFSATZ.TXT>"},
        {"..\\..\\..\\AUFSATZ.TXT", "", "", "*.#W*", "<..\\..\\..\\AUFSATZ.TXT>"},
        {"KLASSE_3\\KLASSE_3\\KLASSE_3\\DIKTAT.TXT", "", "", "*.#W*", "Der Name ist zu lang!"},
    });
}

// Alt-O has to apply the same check as Enter: a missing file brings up the box with its full path.
// With must_exist 0 the same keys return the path of the file that does not exist yet.
TEST_F(FileSelectorTest, MustExistHoldsForOkToo) {
    keys({"Ctrl-Y"});
    type("NEU.TXT");
    keys({"Alt-O"});
    at_wait([] { EXPECT_TRUE(on_screen("<C:\\DATA\\NEU.TXT>")); });
    // The box, then the Name field again.
    keys({"Esc", "Esc"});
    EXPECT_EQ(choose(), "");

    keys({"Ctrl-Y"});
    type("NEU.TXT");
    keys({"Alt-O"});
    EXPECT_EQ(choose("C:\\DATA", "*.*", 0), "C:\\DATA\\NEU.TXT");
    // Ok with a wildcard goes back to the Name field.
    keys({"Alt-O", "Esc"});
    EXPECT_EQ(choose(), "");
}

// Column 30 lies in the second file column, which starts at 25, so row 12 means README; column 45
// lies in the third, so row 11 means ALPHA.TXT.
TEST_F(FileSelectorTest, ClicksFocusPlaceTheBarAndChoose) {
    // The first click only moves the focus, the next places the bar, a double click chooses.
    click(11, 30);
    click(12, 30);
    at_wait([] {
        EXPECT_EQ(attr_at(12, 25), tk::scr.attr_normal);
        EXPECT_EQ(name_field(), "C:\\DATA\\README");
    });
    click(11, 45, false, true);
    EXPECT_EQ(choose(), "C:\\DATA\\ALPHA.TXT");

    // A double click on a folder enters it; Ok with the bar on a file takes it.
    click(14, 60);
    click(14, 60, false, true);
    at_wait([] { EXPECT_EQ(shown_dir(), "C:\\DATA\\SUB"); });
    click(11, 12);
    click(11, 12);
    click(23, 12);
    EXPECT_EQ(choose(), "C:\\DATA\\SUB\\NOTE.DOC");

    click(23, 28);  // abbrechen
    EXPECT_EQ(choose(), "");
}

// The three ways to cancel must all give an empty string, even after the dialog has moved to
// another folder. Each round opens a new dialog on DATA, so the same walk into SUB works again.
TEST_F(FileSelectorTest, CancellingAfterAFolderChangeGivesNothing) {
    for (const char* key : {"Esc", "Alt-A", "a"}) {
        keys({"Alt-L", "Down", "Down", "Down", "Down", "Enter"});
        at_wait([] { EXPECT_EQ(shown_dir(), "C:\\DATA\\SUB"); });
        if (std::string(key) == "a") keys({"Tab"});  // a plain letter counts outside the field
        keys({key});
        EXPECT_EQ(choose(), "") << key;
    }
}

// The b key turns the page and goes from the second back to the first. Esc closes only the help
// and leaves the dialog in the same folder, so a second Esc is needed to leave it.
TEST_F(FileSelectorTest, HelpHasTwoPages) {
    keys({"Alt-H"});
    at_wait([] {
        EXPECT_EQ(row_text(3, 8, 46), " Dateiauswahl - Hilfe           Seite 1 von 2 ");
        EXPECT_TRUE(on_screen("│ TAB = zum nächsten Schaltfeld │"));
    });
    keys({"b"});
    at_wait([] {
        EXPECT_EQ(row_text(3, 8, 46), " Dateiauswahl - Hilfe           Seite 2 von 2 ");
        EXPECT_EQ(trimmed(5, 4, 70), "  hier ist das momentan aktive Verzeichnis angegeben");
        EXPECT_EQ(row_text(10, 4, 12), "││Name: [ \x1F.");
    });
    keys({"b"});
    at_wait([] { EXPECT_EQ(row_text(3, 8, 46), " Dateiauswahl - Hilfe           Seite 1 von 2 "); });
    keys({"Esc"});
    at_wait([] {
        EXPECT_EQ(shown_dir(), "C:\\DATA");
        EXPECT_EQ(attr_at(23, 42), tk::scr.attr_normal);  // the focus stands on Hilfe
    });
    keys({"Esc"});
    EXPECT_EQ(choose(), "");
}

// The folder holds 1005 files, four more than the list takes. The message must come once, not once
// per file left over: after one Esc the next wait already shows the dialog.
TEST_F(FileSelectorTest, AFullListStopsAt1001WithOneMessage) {
    std::filesystem::create_directories(c / "MANY");
    for (int i = 0; i < 1005; ++i) th::write_file(c / "MANY" / ("F" + std::to_string(i) + ".X"), "");
    at_wait([] { EXPECT_TRUE(on_screen(" FEHLER:  Zu viele Dateien/Verzeichnisse! ")); });
    keys({"Esc"});
    at_wait([] {
        EXPECT_FALSE(on_screen("Zu viele"));
        EXPECT_EQ(tk::selector.files.size(), 1001u);
    });
    keys({"Esc"});
    EXPECT_EQ(choose("C:\\MANY"), "");
}

TEST_F(FileSelectorTest, AStartFolderThatIsMissingFallsBackToTheCurrentOne) {
    at_wait([] { EXPECT_TRUE(on_screen("<C:\\NIRGENDS>")); });
    keys({"Esc"});
    at_wait([] { EXPECT_EQ(shown_dir(), "C:\\"); });
    keys({"Esc"});
    EXPECT_EQ(choose("C:\\NIRGENDS"), "");
}

}  // namespace

namespace {

class NameEditorTest : public service_test::ServiceTest {};

// Runs the editor alone on a field of ten characters. In the fourth case Del leaves "BC",
// Grey-Right steps past B, and Ins turns on inserting, so X gives "BXC". Ctrl-Q y cuts from the
// cursor to the end, so two steps into "ABCDEF" leave "AB". Outer blanks are dropped from the
// result, and Tab ends the input as Enter does.
TEST_F(NameEditorTest, EditsAsTheFieldEditorDoes) {
    struct Case {
        const char* initial;
        std::vector<std::string_view> keys;
        const char* text;
        long bells;
    };
    const Case cases[] = {
        {"C:\\DATA\\*.*", {"Ctrl-Y", "x", "Enter"}, "x", 0},  // overwrite from the start
        {"ABC", {"End", "D", "Enter"}, "ABCD", 0},
        {"ABC", {"Right", "Backspace", "Enter"}, "BC", 0},
        {"ABC", {"Del", "Grey-Right", "Ins", "X", "Enter"}, "BXC", 0},
        {"ABCDEF", {"Right", "Right", "Ctrl-Q", "y", "Enter"}, "AB", 0},
        {"  MITTE  ", {"Shift-Tab", "Tab"}, "MITTE", 0},        // Shift-Tab is ignored
        {"ABC", {"Ctrl-T", "0xE00D"}, "ABC", 0},                 // no control characters
        {"ABC", {"Esc"}, "", 0},
        {"0123456789", {"Ins", "X"}, "", 1},                     // full in insert mode: bell
    };
    for (const Case& c : cases) {
        keys(c.keys);
        // The bell case refuses its key and goes on waiting, so an Esc is added to end it; that is
        // why its expected text is empty.
        if (c.bells != 0) keys({"Esc"});
        // The beep counter runs on across cases, so only the difference from this value counts.
        const long before = th::beeps();
        tk::NameEdit edit;
        th::run([&] { edit = tk::f_name_editor(5, 15, 10, c.initial, tk::scr.attr_inverse, {}, 0); });
        EXPECT_EQ(edit.text, c.text) << c.initial;
        EXPECT_EQ(th::beeps() - before, c.bells) << c.initial;
    }
}

}  // namespace

