#include <string>
#include <string_view>
#include <vector>

#include "dialog_fixture.h"
#include "help_builder.h"
#include "support/host_files.h"
#include "toolkit/help_viewer.h"

namespace tk {
namespace {

// A u8 literal has its own character type, which std::string does not accept, so the bytes are
// copied over one by one.
std::string utf8(std::u8string_view text) { return {text.begin(), text.end()}; }

// 20 numbered lines: 18 fill page 1, two go to page 2.
std::string long_text() {
    std::string s = "== .LANG Lange Seite\n";
    for (int i = 1; i <= 20; ++i) s += "Zeile " + std::to_string(i) + "\n";
    return s;
}

class HelpViewer : public DialogTest {
protected:
    th::TempDir dir_{"tk_help"};

    void SetUp() override {
        DialogTest::SetUp();
        // Drive H stands for the temporary directory, so the viewer's "H:\TEST.HLP" is the file
        // that write_help() puts there.
        pc::map_drive('H', dir_.path().string());
    }
    void write_help(const std::string& bytes) { th::write_file(dir_ / "TEST.HLP", bytes); }
    void write_source(const std::string& source) {
        const hb::BuildResult r = hb::build_help_file(source);
        // A source that does not build stops here with the builder's message and leaves no file
        // behind.
        ASSERT_TRUE(r.ok) << r.error;
        write_help(r.file);
    }
    // Queue the keys before calling this, for the viewer reads them while it runs. An empty
    // context asks for the chooser instead of one text.
    void show(const char* context) {
        const Page before = Page::now();
        const th::Run r = run([&] { hlp_show("H:\\TEST.HLP", context, 1); });
        EXPECT_FALSE(r.exited) << r.message;
        // The whole page is compared, so a window that fails to put back the cells beneath it
        // shows up here.
        EXPECT_EQ(Page::now(), before);
        EXPECT_EQ(win.window_top, -1);
        EXPECT_EQ(mouse.hot_area_level, 0);
    }
    static std::string trimmed(const Page& p, int row, int col, int n) {
        std::string s = p.text(row, col, n);
        // On a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole string is erased and the result is empty.
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
};

TEST_F(HelpViewer, PagesOneAndTwoAndBack) {
    write_source(long_text() + "== .KURZ Kurz\nnur eine Zeile\n");
    Page one, two, again;
    snapshot(one);
    script({"Enter"});  // nächste Seite
    snapshot(two);
    script({"Enter"});  // vorige Seite
    snapshot(again);
    script({"Esc"});
    // An array of its own rather than a bare literal, so the check at the end can tell whether the
    // viewer altered the caller's string.
    const char context[] = ".LANG";
    show(context);

    // The parts add up to the 72 columns of the frame: 32 up to the end of the title, 9 blanks, 21
    // line cells and 10 for the page number and corner. The title starts 21 cells in, at column
    // 26, which is where the attributes are read next.
    EXPECT_EQ(one.text(2, 5, 72), "┌──── HILFE-Kontext: Lange Seite" + std::string(9, ' ') +
                                      std::string(21, '\xC4') + " 1  ─────┐");
    EXPECT_EQ(one.attrs(2, 26, 11), std::string(11, 'i'));
    // Line i stands on row 3 + i, so 18 lines fill rows 4 to 21. Reading from column 6 takes in
    // the five blanks of margin before the text at column 11.
    for (int i = 1; i <= 18; ++i) EXPECT_EQ(trimmed(one, 3 + i, 6, 69), "     Zeile " + std::to_string(i));
    EXPECT_EQ(trimmed(one, 22, 5, 72), "├" + std::string(70, '\xC4') + "┤");
    EXPECT_NE(one.text(23, 6, 70).find("<nächste Seite>"), std::string::npos);
    EXPECT_NE(one.text(23, 6, 70).find("<zurück>"), std::string::npos);

    EXPECT_EQ(trimmed(two, 4, 11, 64), "Zeile 19");
    EXPECT_EQ(trimmed(two, 5, 11, 64), "Zeile 20");
    EXPECT_EQ(trimmed(two, 6, 11, 64), "");
    EXPECT_EQ(two.text(2, 68, 1), "2");
    EXPECT_NE(two.text(23, 6, 70).find("<vorige Seite>"), std::string::npos);
    // The last page offers no way forward, which is why the second Enter in the script leads back.
    EXPECT_EQ(two.text(23, 6, 70).find("<nächste Seite>"), std::string::npos);

    EXPECT_EQ(again.text(2, 26, 11), "Lange Seite");
    EXPECT_EQ(trimmed(again, 4, 11, 64), "Zeile 1");
    EXPECT_STREQ(context, ".LANG");
}

TEST_F(HelpViewer, PageEndByteEndMarkAndOnePageText) {
    // The line "---" parts the first text into two pages, and the double brackets mark the
    // characters to be shown bright.
    write_source("== .A Titel\neins\nzwei\n---\ndrei\n== .B Nur eins\n[[F1]] hilft\n");
    Page page1, page2, single;
    snapshot(page1);
    script({"Enter"});
    snapshot(page2);
    script({"Esc"});
    show(".A");
    EXPECT_EQ(trimmed(page1, 5, 11, 64), "zwei");  // the 0x14 shows as a blank
    EXPECT_EQ(trimmed(page1, 6, 11, 64), "");
    EXPECT_EQ(trimmed(page2, 4, 11, 64), "drei");
    EXPECT_EQ(trimmed(page2, 5, 11, 64), "");       // the end line is never shown

    snapshot(single);
    script({"x"});
    show(".B");
    EXPECT_EQ(single.text(23, 35, 31), "  < .... bitte Taste drücken > ");
    // The two cells of "F1" are bright and the six of " hilft" normal; the brackets themselves
    // take up no cells.
    EXPECT_EQ(single.attrs(4, 11, 8), "bbnnnnnn");
}

// The blank lines that part one page from the next key in the source are not text: a page
// of exactly 18 lines stays one page and asks for a key, not for an empty "nächste Seite".
TEST_F(HelpViewer, AFullPageBeforeBlankSeparatorLinesIsOnePage) {
    std::string source = "== .VOLL Volle Seite\n";
    for (int i = 1; i <= 18; ++i) source += "Zeile " + std::to_string(i) + "\n";
    write_source(source + "\n\n== .B Andere\nx\n");
    Page page;
    snapshot(page);
    script({"x"});
    show(".VOLL");
    // Row 21 is the last text row (3 + 18), so the page is full without running over.
    EXPECT_EQ(trimmed(page, 21, 11, 64), "Zeile 18");
    EXPECT_EQ(page.text(23, 35, 31), "  < .... bitte Taste drücken > ");
}

TEST_F(HelpViewer, ContextInLowerCaseOrTooLongIsFound) {
    write_source(utf8(u8"== .FUNKTIONSWAHL Menü\nText\n== .FÜNFZEHNZEICHN Lang\nText\n"));
    // The first context differs from its key only in case. The second is five characters longer
    // than the 15 of its key, so the surplus must be ignored. The third is a lower-case beginning
    // of that key, and its umlaut has to be matched without regard to case as well.
    for (const char* context : {".funktionswahl", ".FÜNFZEHNZEICHNXYZAB", ".fünfzehn"}) {
        SCOPED_TRACE(context);
        Page seen;
        snapshot(seen);
        script({"Esc"});
        show(context);
        EXPECT_EQ(trimmed(seen, 4, 11, 64), "Text");
    }
}

TEST_F(HelpViewer, AnExactKeyWinsOverAnEarlierLongerOne) {
    // ".AB" is listed after ".ABC", which the old prefix rule would have taken.
    write_help(".ABC <1>\r\n.AB  <25>\r\n\x0F\r\n\r\n lang\r\nlanger Text\r\n\xF5\r\n kurz\r\nkurzer Text\r\n\xF5\r\n");
    Page seen;
    snapshot(seen);
    script({"Esc"});
    show(".AB");
    EXPECT_EQ(trimmed(seen, 4, 11, 64), "kurzer Text");
}

TEST_F(HelpViewer, ErrorBoxes) {
    const std::string good_text = "\r\n T\r\nText\r\n\xF5\r\n";
    // The cases fall into three groups: the file is missing, its index is malformed or points
    // outside the file, or the index is readable but does not yield the key. The last group gets a
    // milder notice than the others. The fifteen nines exceed what 32 bits can hold, so the offset
    // must be refused and not wrap round to a usable value.
    const struct {
        const char* what;
        std::string file;  // empty: no file
        const char* context;
        const char* message;
    } cases[] = {
        {"no file", "", ".A", " FEHLER:  Hilfe-Datei kann nicht geöffnet werden!"},
        {"no end of index", ".A <1>\r\n", ".A", " FEHLER:       Keine gültige  .HLP-Datei! "},
        {"no point", "A <1>\r\n\x0F\r\n" + good_text, ".A", " FEHLER:       Keine gültige  .HLP-Datei! "},
        {"offset 0", ".A <0>\r\n\x0F\r\n" + good_text, ".A", " FEHLER:       Keine gültige  .HLP-Datei! "},
        {"no '>'", ".A   <1\r\n\x0F\r\n" + good_text, ".A", " FEHLER:       Keine gültige  .HLP-Datei! "},
        {"past the end", ".A <900>\r\n\x0F\r\n" + good_text, ".A", " FEHLER:       Keine gültige  .HLP-Datei! "},
        {"overflow", ".A <999999999999999>\r\n\x0F\r\n" + good_text, ".A", " FEHLER:       Keine gültige  .HLP-Datei! "},
        {"'>' too early", ".A<1>\r\n\x0F\r\n" + good_text, ".A", " ACHTUNG:   Hilfe-Kontext nicht gefunden! "},
        {"unknown", ".A <1>\r\n\x0F\r\n" + good_text, ".B", " ACHTUNG:   Hilfe-Kontext nicht gefunden! "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file of the case before, so that a case without contents really runs without
        // a file.
        std::filesystem::remove(dir_ / "TEST.HLP");
        if (!c.file.empty()) write_help(c.file);
        Page seen;
        snapshot(seen);
        script({"Esc"});
        show(c.context);
        const std::string message = c.message;
        // The length of the message serves as a number of columns, which works because these
        // literals hold one byte for each screen cell.
        EXPECT_EQ(seen.text(13, 19, static_cast<int>(message.size())), message);
    }
}

TEST_F(HelpViewer, ChooserPicksAKeyAndComesBackUntilEsc) {
    write_source("== .EINS Eins\nText eins\n== .ZWEI Zwei\nText zwei\n== .DREI Drei\nText drei\n"
                 "== .VIER Vier\nText vier\n");
    Page chooser, page, again;
    snapshot(chooser);
    // The keys stand three to a row. Right goes from DREI to EINS, Down finds nothing below and
    // leaves the bar there, so Enter opens EINS.
    script({"Right", "Down", "Enter"});  // sorted: DREI EINS VIER / ZWEI; Right, Down: nothing below
    snapshot(page);
    script({"Esc"});
    snapshot(again);
    // Enter opens a page again, the first Esc returns to the chooser and only the second one
    // leaves it.
    script({"Down", "Enter", "Esc", "Esc"});
    show("");
    EXPECT_EQ(chooser.text(3, 10, 26), " Hilfe-Kontext auswählen: ");
    EXPECT_EQ(chooser.text(5, 9, 15), "DREI           ");
    EXPECT_EQ(chooser.text(5, 29, 4), "EINS");
    EXPECT_EQ(chooser.text(5, 49, 4), "VIER");
    EXPECT_EQ(chooser.text(6, 9, 4), "ZWEI");
    // The key under the bar is shown in the normal attribute over its full 15 cells, so the first
    // key is marked when the chooser opens.
    EXPECT_EQ(chooser.attrs(5, 9, 15), std::string(15, 'n'));
    EXPECT_EQ(chooser.text(22, 10, 28), " < ESC=schließen >  < <─┘=be");
    EXPECT_EQ(trimmed(page, 4, 11, 64), "Text eins");
    EXPECT_EQ(again.text(5, 9, 4), "DREI");
}

TEST_F(HelpViewer, ClickAndDoubleClickInTheChooser) {
    write_source("== .EINS Eins\nText eins\n== .ZWEI Zwei\nText zwei\n");
    // Clicks need a mouse that has been found, so the reset comes before any click is queued.
    m_reset();
    ASSERT_EQ(mouse.has_mouse, 1);
    Page page;
    // With two keys sorted as EINS and ZWEI, the second one starts at column 29, so column 31 hits
    // it.
    click_later(5, 31, 0, 2);  // double click on ZWEI
    snapshot(page);
    script({"Esc"});
    click_later(22, 12);  // the Esc part
    show("");
    EXPECT_EQ(trimmed(page, 4, 11, 64), "Text zwei");
}

// 45 keys fill the chooser, each with its hot area: the last one answers a double click, and
// the dialog beneath finds its own areas again afterwards.
TEST_F(HelpViewer, FortyFiveKeysEachClickableAndTheDialogBeneathKeepsItsAreas) {
    std::string source;
    for (int i = 0; i < 45; ++i) source += "== .K" + std::to_string(100 + i) + " T\nText " + std::to_string(i) + "\n";
    write_source(source);
    m_reset();
    ASSERT_EQ(mouse.has_mouse, 1);
    // The dialog beneath: seven areas on row 0.
    constexpr int BENEATH = 7;
    for (int i = 0; i < BENEATH; ++i) mouse.hot_areas[i] = {0, static_cast<int16_t>(10 * i), 1, 5};
    Page chooser, page;
    snapshot(chooser);
    click_later(19, 51, 0, 2);  // double click on the 45th key, K144
    snapshot(page);
    script({"Esc", "Esc"});     // its page, the chooser
    show("");
    EXPECT_EQ(chooser.text(19, 49, 4), "K144");
    EXPECT_EQ(trimmed(page, 4, 11, 64), "Text 44");
    for (int i = 0; i < BENEATH; ++i) {
        SCOPED_TRACE(i);
        click_later(0, 10 * i + 2);
        int hit = -1;
        run([&] {
            m_wait_input(1);
            hit = m_hit_test(BENEATH);
        });
        EXPECT_EQ(hit, i + 1);
    }
}

TEST_F(HelpViewer, LetterBoxAbove45Keys) {
    std::string source;
    // The keys .K100 to .K145 together with .ZULETZT make 47, enough for the viewer to ask for a
    // first letter before it lists anything.
    for (int i = 0; i < 46; ++i) source += "== .K" + std::to_string(100 + i) + " T\nText " + std::to_string(i) + "\n";
    source += "== .ZULETZT Z\nText Z\n";
    write_source(source);
    Page letters, keys, none;
    snapshot(letters);
    script({"'z"});
    snapshot(keys);
    script({"Enter", "Esc"});
    // Once the page is closed the letter box is back and takes this key. No help key begins with
    // Q, so a notice follows, and with one Esc left in the script the viewer has to end after it.
    script({"'q"});
    snapshot(none);
    script({"Esc"});
    show("");
    EXPECT_EQ(letters.text(9, 15, 24), " Hilfe-Index auswählen: ");
    EXPECT_EQ(letters.text(12, 15, 12), " │A│B│C│D│E│");
    EXPECT_EQ(keys.text(5, 9, 7), "ZULETZT");
    // The second place is blank, so the 46 keys under K were kept out of the list for Z.
    EXPECT_EQ(keys.text(5, 29, 15), std::string(15, ' '));
    EXPECT_EQ(none.text(13, 19, 42), " ACHTUNG:   Hilfe-Kontext nicht gefunden! ");
}

TEST_F(HelpViewer, PutLineExpandsBytesAndStopsAtTheFrame) {
    // The row is filled with points first, so the cells that hlp_put_line leaves alone can be told
    // from the blanks it writes.
    scr_put_run(4, 0, '.', 80, scr.attr_normal);
    // The literal is split because a hex escape runs on through any hex digits that follow, and
    // "\x02b" would be a single character. The expected row shows \x02 widened to two blanks, \x07
    // to three and \x09 to eight. That puts "d" on column 27, and \x9E brightens only the "e"
    // behind it on 28.
    hlp_put_line(4, 11, "a\x02" "b\x07" "c\x09" "d\x9E" "ef\x14", scr.attr_normal);
    EXPECT_EQ(row_text(4, 11, 21), "a  b   c        def .");
    EXPECT_EQ(attr_at(4, 28), scr.attr_bright_blink);
    EXPECT_EQ(attr_at(4, 29), scr.attr_normal);
    const std::string wide(80, 'w');
    hlp_put_line(5, 11, wide.c_str(), scr.attr_normal);
    // Of the 80 letters 64 fit, from column 11 to 74; column 75 must stay untouched.
    EXPECT_EQ(char_at(5, 74), 'w');
    EXPECT_EQ(char_at(5, 75), ' ');
}

}  // namespace
}  // namespace tk
