/*
 * Drives the file chooser through whole dialogues on an emulated DOS screen, with drive C: mapped
 * to a temporary folder. Keys, typed text, clicks and at_wait checks are scripted in order before
 * manage() is called, and they take effect while the chooser runs. The result is the full path of
 * the chosen file, an empty string after a cancel, or "::" when the user wants a name that is not
 * listed. The search pattern is both input and output, so a path changed in one call is where the
 * next one starts.
 */
#include <cstring>
#include <string>

#include "platform/dos.h"
#include "platform/pc.h"
#include "service_fixture.h"
#include "support/harness.h"
#include "support/host_files.h"
#include "toolkit/files.h"
#include "toolkit/name_chooser.h"
#include "toolkit/screen.h"

namespace {

using service_test::ServiceTest;

// A file that begins as a pupil error file does: 25 name bytes, then the mark.
std::string head(const std::string& name, char mark = 0x1E) {
    std::string bytes = name;
    // Padding with NULs, or cutting a longer name, puts the mark at offset 25 whatever the length
    // of the name.
    bytes.resize(25, '\0');
    return bytes + mark + std::string(20, 'x');
}

class NameChooserTest : public ServiceTest {
protected:
    th::TempDir dir{"name_chooser"};
    char pattern[51] = {};

    void SetUp() override {
        ServiceTest::SetUp();
        // The mapping comes before the drive scan so that the scan can find C:.
        pc::map_drive('C', dir.path().string());
        tk::file_scan_drives();
        std::filesystem::create_directories(dir / "DATEN" / "TAV_D");
        set_pattern("C:\\DATEN\\TAV_D\\*.FD");
    }
    void set_pattern(const char* text) {
        // The filler makes bytes behind the terminating NUL visible, so a test can tell exactly
        // how much of the buffer a call has written.
        std::memset(pattern, '#', sizeof pattern);
        std::strcpy(pattern, text);
    }
    void put(const std::string& relative, const std::string& bytes) { th::write_file(dir / relative, bytes); }
    std::string manage(int other_name = 0) { return tk::f_manage(pattern, other_name, 'C'); }
    // The name slot k of the page as shown.
    static std::string slot(int k) {
        // Names run across two columns, left to right and then down: slot 3 is at row 9, column
        // 40, and slot 19, the last of a page, at row 17, column 40.
        return ServiceTest::row_text(8 + k / 2, 10 + 30 * (k % 2), 25);
    }
    // Whether a CP437 text stands on some row.
    static bool on_screen(const std::string& text) {
        for (int r = 0; r < 25; ++r)
            if (th::row(r).find(text) != std::string::npos) return true;
        return false;
    }
    // The name may have at most 25 bytes; with more, the unsigned subtraction would wrap round to
    // a huge count.
    static std::string padded(const std::string& name) { return name + std::string(25 - name.size(), ' '); }
};

TEST_F(NameChooserTest, ListsGoodHeadsSortedAndSkipsTheRest) {
    put("DATEN/TAV_D/B.FD", head("MEIER B 3a 2 DIK"));
    put("DATEN/TAV_D/A.FD", head("ADAM K 4b 1 DIK"));
    put("DATEN/TAV_D/Z.FD", head("ZORN O 2c 7 DIK"));
    put("DATEN/TAV_D/NOMARK.FD", head("OHNE MARKE", 'x'));
    // The explicit length keeps the leading NUL; built from a plain C string, the name would end
    // before its first letter. The mark is in place here, so it is the zero first byte that rules
    // the file out.
    put("DATEN/TAV_D/ZERO.FD", head(std::string("\0NULL", 5)));
    put("DATEN/TAV_D/SHORT.FD", "KURZ");
    put("DATEN/TAV_D/EXACT.FD", std::string(25, 'E'));  // no byte after the name
    at_wait([] {
        EXPECT_EQ(row_text(6, 8, 11), "Name wählen");
        EXPECT_EQ(attr_at(6, 8), tk::scr.attr_bright);
        EXPECT_EQ(row_text(6, 27, 50), compose(27, 50, {{27, "Pfad: <C:\\DATEN\\TAV_D\\..>"}}));
        EXPECT_EQ(slot(0), padded("ADAM K 4b 1 DIK"));
        EXPECT_EQ(slot(1), padded("MEIER B 3a 2 DIK"));
        EXPECT_EQ(slot(2), padded("ZORN O 2c 7 DIK"));
        EXPECT_EQ(slot(3), padded(""));
        EXPECT_EQ(row_text(20, 7, 66),
                  compose(7, 66, {{7, "<Ok, weiter  >   <Laufw./Verz. ändern>   <zurück>"}}));
        // The focus starts on the first name.
        EXPECT_EQ(attr_at(8, 10), tk::scr.attr_normal);
        // Column 34 is the last cell of slot 0, far behind the 15 letters of the name: the focus
        // colours the whole slot, and the normal attribute is the focused one.
        EXPECT_EQ(attr_at(8, 34), tk::scr.attr_normal);
        EXPECT_EQ(attr_at(8, 40), tk::scr.attr_inverse);
    });
    keys({"Esc"});
    EXPECT_EQ(manage(), "");
    expect_no_residue();
}

TEST_F(NameChooserTest, ProgramFilesNeverAppear) {
    set_pattern("C:\\DATEN\\TAV_D\\*.*");
    // The heads are valid and the pattern matches every extension, so only the extension can keep
    // these three files off the list.
    for (const char* name : {"P.EXE", "P.COM", "P.SYS"}) put(std::string("DATEN/TAV_D/") + name, head(name));
    put("DATEN/TAV_D/P.FC", head("ERGEBNIS"));
    at_wait([] {
        EXPECT_EQ(slot(0), padded("ERGEBNIS"));
        EXPECT_EQ(slot(1), padded(""));
    });
    keys({"Alt-O"});
    EXPECT_EQ(manage(), "C:\\DATEN\\TAV_D\\P.FC");
}

TEST_F(NameChooserTest, KeysMoveTheFocusOverTheNamesAndButtons) {
    for (int i = 0; i < 5; ++i)
        put("DATEN/TAV_D/F" + std::to_string(i) + ".FD", head("NAME " + std::to_string(i)));
    // The five names stand as 0 1 / 2 3 / 4, so Down and Right lead to 3. Tab treats the names as
    // one stop and then visits Ok, the path button and zurück; a fourth Tab returns to name 0,
    // even if the focus had left from name 1.
    struct Case {
        std::vector<std::string_view> keys;
        std::string result;  // the file's digit, "" cancelled
    };
    const Case cases[] = {
        {{"Enter"}, "0"},
        {{"Down", "Right", "Enter"}, "3"},
        {{"Down", "Down", "Right", "Enter"}, "4"},       // Right with no neighbour stays
        {{"Down", "Down", "Down", "Enter"}, "4"},        // below the last row stays
        {{"Right", "Left", "Up", "Enter"}, "0"},
        {{"Right", "Alt-O"}, "1"},                       // Ok takes the last name focused
        {{"Down", "Tab", "Enter"}, "2"},                 // Tab to Ok, which takes name 2
        {{"Right", "Tab", "Tab", "Tab", "Tab", "Enter"}, "0"},  // round the buttons to name 0
        {{"Shift-Tab", "Enter"}, ""},                    // first name back to zurück
        {{"Shift-Tab", "Shift-Tab", "Shift-Tab", "Shift-Tab", "Enter"}, "0"},
        {{"Down", "Alt-N", "Enter"}, "0"},
        {{"Alt-Z"}, ""},
        {{"Alt-Y"}, ""},                                 // the key word 0x2C00
        {{"Tab", "Tab", "Tab", "Enter"}, ""},
    };
    // The files and the pattern stay the same for all cases, and each call starts again with the
    // focus on name 0.
    for (const Case& c : cases) {
        keys(c.keys);
        const std::string got = manage();
        EXPECT_EQ(got, c.result.empty() ? "" : "C:\\DATEN\\TAV_D\\F" + c.result + ".FD")
            << "after " << c.keys.size() << " keys, first " << c.keys[0];
    }
}

TEST_F(NameChooserTest, TwentyOneNamesGiveTwoPagesThatWrap) {
    for (int i = 0; i < 21; ++i) {
        char name[16];
        // Two digits make alphabetical order equal to numeric order. The file names have no such
        // padding, so S10.FD sorts before S2.FD; finding number 19 in slot 19 shows that the list
        // is ordered by stored name.
        std::snprintf(name, sizeof name, "SCHUELER %02d", i);
        put("DATEN/TAV_D/S" + std::to_string(i) + ".FD", head(name));
    }
    at_wait([] {
        EXPECT_EQ(slot(19), padded("SCHUELER 19"));
        EXPECT_EQ(row_text(20, 59, 10), "<blättern>");
    });
    keys({"Alt-B"});
    at_wait([] {
        EXPECT_EQ(slot(0), padded("SCHUELER 20"));
        EXPECT_EQ(slot(1), padded(""));
        // This is slot 19, which was filled on the first page: turning the page must also clear
        // the slots that the shorter page does not use.
        EXPECT_EQ(row_text(17, 40, 25), padded(""));
    });
    // Tab now reaches blättern after zurück: back to the first page.
    keys({"Tab", "Tab", "Tab", "Tab", "Enter"});
    at_wait([] { EXPECT_EQ(slot(0), padded("SCHUELER 00")); });
    // Right reaches number 01, so the focus was on the first name again after the page had turned.
    keys({"Right", "Enter"});
    EXPECT_EQ(manage(), "C:\\DATEN\\TAV_D\\S1.FD");
}

TEST_F(NameChooserTest, ClicksActivateButtonsAndDoubleClicksChooseNames) {
    put("DATEN/TAV_D/A.FD", head("ANNA"));
    put("DATEN/TAV_D/B.FD", head("BERT"));
    // The last two arguments are the right button and the double click. Column 45 lies in slot 1,
    // which covers columns 40 to 64.
    click(8, 45, false, true);
    EXPECT_EQ(manage(), "C:\\DATEN\\TAV_D\\B.FD");
    // A single click only moves the focus; Ok then takes that name.
    click(8, 45);
    click(20, 10);
    EXPECT_EQ(manage(), "C:\\DATEN\\TAV_D\\B.FD");
    // An empty slot and the missing blättern button do nothing; zurück cancels.
    click(9, 12);
    click(20, 62);
    // The button row starts at column 7, and zurück takes columns 48 to 55.
    click(20, 50);
    EXPECT_EQ(manage(), "");
}

TEST_F(NameChooserTest, OtherNameAndTheNoFilesBox) {
    put("DATEN/TAV_D/A.FD", head("ANNA"));
    at_wait([] { EXPECT_EQ(row_text(20, 7, 15), "<anderer Name> "); });
    keys({"Enter"});  // a name is still chosen by Enter on it
    EXPECT_EQ(manage(1), "C:\\DATEN\\TAV_D\\A.FD");
    for (const char* key : {"Alt-O", "Alt-A"}) {
        keys({key});
        // The first name has the focus, yet Ok does not choose it in this mode: with other_name
        // set, the button hands the choice back to the caller. Only Enter or a double click on a
        // name could pick a listed file.
        EXPECT_EQ(manage(1), "::") << key;
    }

    set_pattern("C:\\DATEN\\TAV_D\\*.FC");
    at_wait([] {
        EXPECT_TRUE(on_screen("Keine der benannten Text-Datei(en)  gefunden!"));
        EXPECT_TRUE(on_screen("<neue Datei>")) << th::screen();
    });
    keys({"n"});
    EXPECT_EQ(manage(1), "::");
    keys({"a"});
    EXPECT_EQ(manage(1), "");
    // Without other_name the box has no button for a new file.
    at_wait([] { EXPECT_FALSE(on_screen("neue Datei")); });
    keys({"Esc"});
    EXPECT_EQ(manage(0), "");
    expect_no_residue();
}

TEST_F(NameChooserTest, AChangedSearchPathIsWrittenBackIntoTheCallersBuffer) {
    put("DATEN/TAV_D/A.FD", head("ANNA"));
    std::filesystem::create_directories(dir / "ALT" / "TAV_D");
    put("ALT/TAV_D/X.FD", head("XAVER"));
    std::filesystem::create_directories(dir / "LEER");

    keys({"Alt-L"});
    at_wait([] {
        // The bytes 0x11 and 0x10 are the left and right arrowheads of code page 437, which
        // enclose the file group.
        EXPECT_TRUE(on_screen("Suchpfad bestimmen für Dateigruppe(n)  \x11*.FD\x10"));
        EXPECT_EQ(row_text(9, 16, 17), "[C:\\DATEN\\TAV_D\\ ");
    });
    // A last part that does not exist, a drive that does not exist, a folder without matches.
    keys({"Ctrl-Y"});
    type("c:\\nix");
    keys({"Alt-O"});
    at_wait([] { EXPECT_TRUE(on_screen("Dateibezeichnung kann nicht angegeben werden!")); });
    // Esc closes only the error box. The path field stays open behind it, and Ctrl-Y empties the
    // field so that the next path does not mix with the old text.
    keys({"Esc", "Ctrl-Y"});
    type("q:\\");
    keys({"Alt-O"});
    at_wait([] { EXPECT_TRUE(on_screen("Fehler:  Laufwerk existiert nicht!")); });
    keys({"Esc", "Ctrl-Y"});
    type("c:\\leer");
    keys({"Alt-O"});
    at_wait([] {
        // The literal is split because C is a hex digit: joined, the escape would read on as
        // 0x11C. The path typed in lower case comes back in capitals with the file group appended.
        EXPECT_TRUE(on_screen(" ACHTUNG: \x11" "C:\\LEER\\*.FD\x10"));
        EXPECT_TRUE(on_screen("Datei(en)/Verzeichnis nicht vorhanden!"));
    });
    keys({"Esc"});
    // The field is back on the folder that was searched.
    at_wait([] { EXPECT_EQ(row_text(9, 16, 10), "[C:\\LEER\\ "); });
    keys({"Ctrl-Y"});
    // There is no backslash after the drive, yet the path is not taken relative to the C:\LEER
    // shown just before: the search goes to C:\ALT\TAV_D.
    type("c:alt\\tav_d\\");
    keys({"Alt-O"});
    at_wait([] {
        EXPECT_EQ(slot(0), padded("XAVER"));
        EXPECT_EQ(row_text(6, 27, 25), "Pfad: <C:\\ALT\\TAV_D\\..>  ");
    });
    keys({"Enter"});
    EXPECT_EQ(manage(), "C:\\ALT\\TAV_D\\X.FD");
    // Written over the old text as a C string: what follows the new NUL stays.
    std::string expected = std::string("C:\\ALT\\TAV_D\\*.FD\0D", 19) + '\0';
    // The old pattern has 19 characters and its NUL at index 19; the new one has 17 and its NUL at
    // index 17. Index 18 therefore still holds the old D and index 19 the old NUL, with filler
    // from index 20 on.
    expected.resize(51, '#');
    EXPECT_EQ(std::string(pattern, 51), expected);

    // Cancelled or unchanged, the buffer and the page stay.
    keys({"Alt-L", "Esc", "Alt-L", "Alt-O", "Esc"});
    EXPECT_EQ(manage(), "");
    EXPECT_EQ(std::string(pattern, 51), expected);
}

TEST_F(NameChooserTest, TheNoFilesBoxOffersAPathChange) {
    set_pattern("C:\\DATEN\\*.FD");
    // The only match lies one folder below the one searched. The search does not descend, so the
    // chooser opens with the box for no files.
    put("DATEN/TAV_D/A.FD", head("ANNA"));
    keys({"p", "Ctrl-Y"});
    type("C:\\DATEN\\TAV_D\\");
    keys({"Alt-O", "Enter"});
    EXPECT_EQ(manage(), "C:\\DATEN\\TAV_D\\A.FD");
    EXPECT_STREQ(pattern, "C:\\DATEN\\TAV_D\\*.FD");
    // Files without a stored name: the box again, and the path kept unchanged ends it.
    set_pattern("C:\\DATEN\\*.FD");
    // The file matches the pattern, but a zero stands where the mark belongs. A folder with
    // matches and no usable name is thus treated like an empty one.
    put("DATEN/BAD.FD", head("OHNE", 0));
    keys({"p", "Alt-O"});
    EXPECT_EQ(manage(), "");
}

TEST_F(NameChooserTest, ADeepPathStaysInsideTheFrame) {
    const std::string deep = "DATEN/VERZ0001/VERZ0002/VERZ0003/TAV_D";
    std::filesystem::create_directories(dir / deep);
    put(deep + "/A.FD", head("ANNA"));
    set_pattern("C:\\DATEN\\VERZ0001\\VERZ0002\\VERZ0003\\TAV_D\\*.FD");
    at_wait([] {
        // In full the text would have 52 characters and end on column 78, over the frame.
        // Replacing the first folder with dots leaves 49, and two blanks fill up to column 77.
        // Only the display is shortened; the result keeps the whole path.
        EXPECT_EQ(row_text(6, 27, 51), "Pfad: <C:...\\VERZ0001\\VERZ0002\\VERZ0003\\TAV_D\\..>  ");
        EXPECT_EQ(row_text(6, 78, 1), "│");
    });
    keys({"Enter"});
    EXPECT_EQ(manage(), "C:\\DATEN\\VERZ0001\\VERZ0002\\VERZ0003\\TAV_D\\A.FD");
}

TEST_F(NameChooserTest, FirstTextLinesAsNames) {
    struct Case {
        const char* bytes;
        bool listed;
    };
    // With 'R' the first line itself is the name and no mark is needed. A missing line end or a
    // 26th character does no harm, but an empty line, an empty file or a tab makes the call return
    // false.
    const Case cases[] = {
        {"Erste Zeile\r\nmehr", true}, {"Ohne Zeilenende", true}, {"\r\nleer", false},
        {"Tab\tim Namen\n", false},     {"", false},              {"Sechsundzwanzig Zeichen...\n", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        put("DATEN/TAV_D/T" + std::to_string(n++) + ".TXT", c.bytes);
    }
    for (int i = 0; i < n; ++i) {
        std::string name;
        EXPECT_EQ(tk::f_read_stored_name("C:\\DATEN\\TAV_D\\T" + std::to_string(i) + ".TXT", 'R', name),
                  cases[i].listed)
            << cases[i].bytes;
    }
    std::string name;
    ASSERT_TRUE(tk::f_read_stored_name("C:\\DATEN\\TAV_D\\T0.TXT", 'R', name));
    EXPECT_EQ(name, "Erste Zeile");
}

}  // namespace
