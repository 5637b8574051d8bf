/*
 * Checks the text viewer show_arr and its printout view_print, with scripted keys and clicks as
 * input and page snapshots or captured printer bytes as output. A test sets its lines, queues
 * script, click and snapshot steps in the order they are to happen, and then calls view, which
 * returns once a queued step closes the window. A snapshot shows the page as it stands after the
 * steps queued before it. The expected positions are worked out from the top, left, rows and width
 * given to the viewer, after it has fitted them to the text.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "platform/printer.h"
#include "toolkit/text_viewer.h"

namespace tk {
namespace {

// Lines of the given lengths: "0123456789012..." so that every column tells its offset.
std::vector<std::string> lines_of(int count, int len) {
    // The digit of a column is its offset modulo 10, so the first character shown tells how far
    // the text is scrolled, up to a multiple of ten.
    std::string digits;
    for (int i = 0; i < len; ++i) digits += static_cast<char>('0' + i % 10);
    return std::vector<std::string>(count, digits);
}

class TextViewer : public DialogTest {
protected:
    // Owns the strings that ptrs_ points into, so it must stay unchanged while the viewer runs.
    std::vector<std::string> texts_;
    std::vector<const char*> ptrs_;

    void SetUp() override {
        DialogTest::SetUp();
        pc::set_printer_capture();
    }
    void set_lines(std::vector<std::string> texts) {
        // The new strings have to be in place before their addresses are taken; pointers from an
        // earlier call no longer hold after the assignment.
        texts_ = std::move(texts);
        ptrs_.clear();
        for (const std::string& t : texts_) ptrs_.push_back(t.c_str());
    }
    // Runs the viewer to its end and returns its result. The checks after the run make sure that
    // windows and mouse areas are given back however the viewer was left.
    int view(const char* header, int top, int left, int rows, int width, int kind = 0) {
        // -9 is a value the tests do not expect from the viewer, so a run that stops before
        // show_arr returns is not taken for a result.
        int result = -9;
        const th::Run r = run([&] {
            result = show_arr(ptrs_.data(), static_cast<int>(ptrs_.size()), " Titel ", header, top,
                              left, rows, width, scr.attr_inverse_bright, kind);
        });
        EXPECT_FALSE(r.exited) << r.message;
        EXPECT_EQ(win.window_top, -1);
        EXPECT_EQ(mouse.hot_area_level, 0);
        return result;
    }
};

// The window shrinks to its text but keeps room for the buttons: 40 columns of text in a width of
// 60 give 40, and 20 columns give 35. Fewer lines than rows cut the height, down to 3. Lines
// longer than the width bring the sideways bar. The vertical bar comes with more than rows + 1
// lines: 11 lines in 10 rows do without it, 12 need it.
TEST_F(TextViewer, SizesGiveFrameAndScrollBars) {
    const struct {
        int width, rows, count, len;
        const char* header;
        int inner_width, shown_rows;  // after the clamps
        bool sideways, vertical;
    } cases[] = {
        {20, 10, 5, 20, "", 35, 5, false, false},
        {33, 10, 1, 20, "", 33, 3, false, false},
        {60, 10, 5, 40, "", 40, 5, false, false},
        {60, 10, 5, 20, "", 35, 5, false, false},
        {60, 10, 5, 70, "", 60, 5, true, false},
        {40, 10, 11, 20, "Kopf", 35, 10, false, false},
        {40, 10, 12, 20, "Kopf", 35, 10, false, true},
        {40, 10, 30, 50, "", 40, 10, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.rows << " " << c.count << " " << c.len);
        set_lines(lines_of(c.count, c.len));
        Page seen;
        snapshot(seen);
        script({"Esc"});
        EXPECT_EQ(view(c.header, 3, 5, c.rows, c.width), 0);
        // T is the top row plus the rows shown, and right is the column of the right border. For
        // the first case T is 3 + 5 = 8 and right is 5 + 35 + 3 = 43, so the buttons stand on row
        // 14 and the bottom border on row 15.
        const int T = 3 + c.shown_rows, right = 5 + c.inner_width + 3;
        EXPECT_EQ(seen.text(2, 5, 1), "┌");
        EXPECT_EQ(seen.text(2, right, 1), "┐");
        EXPECT_EQ(seen.text(2, 7, 7), " Titel ");
        EXPECT_EQ(seen.text(T + 7, 5, 1), "└");
        EXPECT_EQ(seen.text(T + 4, 5, 1), "├");
        EXPECT_EQ(seen.text(T + 6, 7, 34), "<Ok, schließen>   <Druck>  <Hilfe>");
        // \x18 and \x19 are the up and down arrows of the PC character set and \x1B is the left
        // arrow. Without a bar the same cells hold plain border.
        EXPECT_EQ(seen.text(3 + 1, right, 1), c.vertical ? "\x18" : "│");
        EXPECT_EQ(seen.text(T + 3, right, 1), c.vertical ? "\x19" : "│");
        EXPECT_EQ(seen.text(T + 4, 8, 1), c.sideways ? "\x1B" : "─");
        // A header takes row 3, and the text then starts on row 5 instead of row 4.
        const int first_row = *c.header ? 5 : 4;
        EXPECT_EQ(seen.text(first_row, 7, 1), "0");
        if (*c.header) {
            EXPECT_EQ(seen.text(3, 7, 4), "Kopf");
        }
    }
}

// Lines are present but empty, so the viewer has to look at their lengths and not just at their
// number. It shows a message and returns -1.
TEST_F(TextViewer, NothingToShowGivesTheMessage) {
    set_lines({"", ""});
    Page seen;
    snapshot(seen);
    script({"Esc"});
    EXPECT_EQ(view("", 3, 5, 10, 40), -1);
    EXPECT_EQ(seen.text(11, 26, 28), " Kein Ausgabetext vorhanden!");
}

// End goes to 100 - 60 = 40, while Right moves by 15 and stops at 41: 0, 15, 30, 41. Left stops at
// 0.
TEST_F(TextViewer, SidewaysScrollingByKeys) {
    set_lines(lines_of(3, 100));
    Page end, right, left;
    script({"End"});
    snapshot(end);
    script({"Home", "Right", "Right"});  // 15, 30
    script({"Right"});                    // 41 at most (one past End)
    snapshot(right);
    script({"Home", "Right", "Left", "Left"});
    snapshot(left);
    script({"Esc"});
    view("", 3, 5, 10, 60);
    EXPECT_EQ(end.text(4, 7, 3), "012");  // offset 40
    // Column 66 is the 60th text cell from column 7, so it shows offset 40 + 59 = 99, the last
    // character.
    EXPECT_EQ(end.text(4, 66, 1), "9");   // column 99 at the window's edge
    EXPECT_EQ(right.text(4, 7, 3), "123");  // offset 41
    EXPECT_EQ(left.text(4, 7, 3), "012");   // offset 0
}

TEST_F(TextViewer, VerticalScrollingAndTheThumb) {
    std::vector<std::string> numbered;
    for (int i = 0; i < 100; ++i) numbered.push_back("Zeile " + std::to_string(i));
    set_lines(numbered);
    Page at45, at90, bottom, top;
    // Four pages of 10 lines and five single steps make 45. The end is 100 - 10 = 90, and a
    // further Down does not go past it.
    for (int i = 0; i < 4; ++i) script({"PgDn"});
    script({"Down", "Down", "Down", "Down", "Down"});
    snapshot(at45);
    script({"Ctrl-PgDn"});
    snapshot(at90);
    script({"Down"});
    snapshot(bottom);
    script({"Ctrl-PgUp", "Up"});
    snapshot(top);
    script({"Esc"});
    view("", 3, 5, 10, 40);
    const int bar = 5 + 35 + 3;
    EXPECT_EQ(at45.text(4, 7, 8), "Zeile 45");
    EXPECT_EQ(at45.text(5 + 4, bar, 1), "░");
    EXPECT_EQ(at45.text(5 + 5, bar, 1), "▓");
    EXPECT_EQ(at90.text(4, 7, 8), "Zeile 90");
    EXPECT_EQ(at90.text(13, 7, 8), "Zeile 99");
    EXPECT_EQ(at90.text(14, 7, 8), "        ");  // the area's last rows stay empty at the bottom
    EXPECT_EQ(at90.text(5 + 10, bar, 1), "░");
    EXPECT_EQ(bottom.text(4, 7, 8), "Zeile 90");
    EXPECT_EQ(top.text(4, 7, 8), "Zeile 0 ");
}

// Scrolled to the end, the list's last line stands on the area's row rows - 1 (the first
// line shown is count - rows), the rows below it stay blank; with or without a header.
TEST_F(TextViewer, LastLineIsShownAtTheEnd) {
    struct Case {
        int count, rows;
        const char* header;
    };
    for (const Case c : {Case{40, 10, "Kopf"}, Case{40, 10, ""}, Case{12, 10, "Kopf"}, Case{12, 10, ""},
                         Case{5, 3, ""}, Case{4, 3, "Kopf"}, Case{300, 12, ""}, Case{11, 10, "Kopf"}}) {
        std::vector<std::string> numbered;
        for (int i = 0; i < c.count; ++i) numbered.push_back("Zeile " + std::to_string(i));
        set_lines(numbered);
        Page end;
        // Down and PgDn after the jump to the end must not move the text any further.
        script({"Ctrl-PgDn", "Down", "PgDn"});
        snapshot(end);
        script({"Esc"});
        view(c.header, 3, 5, c.rows, 40);
        // The text area reaches two rows below top + rows: with top 3 and 10 rows the last one is
        // 15.
        const int first = *c.header ? 5 : 4, last_row = 3 + c.rows + 2;
        // Offset of the last line within the area. 12 lines in 10 rows scroll, as 12 - 1 - 10 = 1,
        // and the last line ends on offset 9. 11 lines give 0, so they do not scroll and the last
        // one stands on offset 10.
        const int shown = std::max(0, c.count - 1 - c.rows) > 0 ? c.rows - 1 : c.count - 1;
        const std::string last = "Zeile " + std::to_string(c.count - 1);
        SCOPED_TRACE(testing::Message() << "count " << c.count << " rows " << c.rows << " header '" << c.header << "'");
        EXPECT_EQ(end.text(first + shown, 7, static_cast<int>(last.size())), last);
        for (int r = first + shown + 1; r <= last_row; ++r) EXPECT_EQ(end.text(r, 7, 8), "        ") << r;
    }
}

TEST_F(TextViewer, ClicksOnArrowsAndTrack) {
    std::vector<std::string> numbered;
    for (int i = 0; i < 100; ++i) numbered.push_back("Zeile " + std::to_string(i));
    set_lines(numbered);
    m_reset();
    const int bar = 5 + 35 + 3;
    Page down, paged, up;
    // The click positions follow the frame: the down arrow is on row 3 + 10 + 3 = 16 and the
    // buttons are on row 19.
    click_later(3 + 10 + 3, bar);  // down arrow
    snapshot(down);
    click_later(12, bar);  // below the thumb
    snapshot(paged);
    click_later(4, bar);  // up arrow
    snapshot(up);
    click_later(3 + 10 + 6, 8);  // Ok, schließen
    view("", 3, 5, 10, 40);
    EXPECT_EQ(down.text(4, 7, 8), "Zeile 1 ");
    EXPECT_EQ(paged.text(4, 7, 8), "Zeile 11");
    EXPECT_EQ(up.text(4, 7, 8), "Zeile 10");
}

// The focus starts on the first button. Shift-Tab wraps round to the last one, and Tab wraps back.
TEST_F(TextViewer, FocusMovesRoundTheButtons) {
    set_lines(lines_of(3, 20));
    Page back, round;
    script({"Shift-Tab"});
    snapshot(back);
    script({"Tab"});
    snapshot(round);
    script({"Esc"});
    view("", 3, 5, 10, 40);
    // Three lines give three rows, so the buttons are on row 12. "n" marks the button with the
    // focus and "i" one without it; column 36 lies inside <Hilfe>.
    const int row = 3 + 3 + 6;
    EXPECT_EQ(back.attrs(row, 36, 1), "n");  // Hilfe
    EXPECT_EQ(back.attrs(row, 7, 1), "i");
    EXPECT_EQ(round.attrs(row, 7, 1), "n");  // Ok, schließen
    EXPECT_EQ(round.attrs(row, 36, 1), "i");
}

TEST_F(TextViewer, HeaderWiderThanTheWindowIsShortened) {
    set_lines(lines_of(3, 20));
    const std::string header(70, 'K');
    Page seen;
    snapshot(seen);
    script({"Esc"});
    EXPECT_EQ(view(header.c_str(), 3, 5, 10, 60), 0);
    // A header of 70 characters widens the window to the full 60 although the lines have 20, and
    // is cut there; a blank and the border follow on column 68.
    EXPECT_EQ(seen.text(3, 7, 62), std::string(60, 'K') + " │");
}

// The numbers in the message are x = top + rows + 6 and y = left + width + 4. Top 7 gives x 23 and
// still fits, top 8 gives 24 and stops; in the last case y is 13 + 61 + 4 = 78.
TEST(TextViewerDeathTest, RangeStopNamesTheModule) {
    const struct {
        int top, left, rows, width;
        const char* text;
    } cases[] = {
        {7, 5, 10, 40, " Bereichsfehler in Modul show_arr: x:23"},  // fits
        {8, 5, 10, 40, " Bereichsfehler in Modul show_arr: x:24  y:49"},
        {3, 13, 10, 61, " Bereichsfehler in Modul show_arr: x:19  y:78"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // This test has no fixture, and a stop leaves the window and mouse state as it was at that
        // moment, so each case resets them by hand.
        pc::reset_for_test();
        reset_window_state();
        reset_mouse_state();
        const std::vector<std::string> texts = lines_of(12, 70);
        std::vector<const char*> ptrs;
        for (const auto& t : texts) ptrs.push_back(t.c_str());
        th::key("Esc");
        th::key("Esc");
        const th::Run r = th::run([&] {
            show_arr(ptrs.data(), 12, "", "", c.top, c.left, c.rows, c.width, 0x78, 0);
        });
        // The fitting case has the short text without a y part, 39 characters, so the length tells
        // whether a stop is expected.
        const bool stops = std::string(c.text).size() > 40;
        EXPECT_EQ(r.exited, stops) << r.message;
        if (stops) {
            EXPECT_EQ(r.code, -1);
            EXPECT_EQ(th::row_text(24), c.text);
        }
    }
}

// Printing: the lines, their page ends, condensed print and the DIN-A4 question.
class ViewerPrint : public TextViewer {
protected:
    // Prints count equal lines and returns what the printer has captured so far. The capture adds
    // up over calls, so a test that prints twice resets it in between. The answers are queued
    // first because the print question may come up during the job.
    std::string printed(int count, int len, std::initializer_list<std::string_view> answers = {}) {
        set_lines(lines_of(count, len));
        script(answers);
        run([&] { view_print(ptrs_.data(), count, "Titel", "Kopf", 9, len); });
        return pc::captured_printer_bytes();
    }
    // Both ends are included: body(0, 40, 5) stands for 41 lines.
    static std::string body(int from, int to, int len) {
        std::string s;
        for (int i = from; i <= to; ++i) s += "\t" + lines_of(1, len)[0] + "\n";
        return s;
    }
};

TEST_F(ViewerPrint, PageEndsAfterLine40AndEvery50) {
    EXPECT_EQ(printed(41, 5), "\tTitel\n" + body(0, 40, 5) + "\f\a" + "\f\a");
    pc::reset_for_test();
    pc::set_printer_capture();
    EXPECT_EQ(printed(101, 5), "\tTitel\n" + body(0, 40, 5) + "\f\a" + body(41, 100, 5) + "\f\a" + "\f\a");
}

// 71 columns print normally. From 72 on, \x0F switches to condensed print and \x12 switches back
// after the last page. At 89 the viewer asks first: "n" prints nothing, and "d" prints condensed.
TEST_F(ViewerPrint, CondensedAbove71AndDinA4QuestionAbove88) {
    EXPECT_EQ(printed(2, 71), "\tTitel\n" + body(0, 1, 71) + "\f\a");
    pc::reset_for_test();
    pc::set_printer_capture();
    EXPECT_EQ(printed(2, 72), "\x0F\tTitel\n" + body(0, 1, 72) + "\f\a\x12");
    pc::reset_for_test();
    pc::set_printer_capture();
    EXPECT_EQ(printed(2, 89, {"n"}), "");  // nicht drucken
    pc::reset_for_test();
    pc::set_printer_capture();
    EXPECT_EQ(printed(2, 89, {"d"}), "\x0F\tTitel\n" + body(0, 1, 89) + "\f\a\x12");
}

TEST_F(ViewerPrint, AbandonedHeaderPrintsNothing) {
    // A nonzero result from the hook abandons the job before the title is sent. It depends on the
    // kind 9 that printed passes, so the kind must reach the hook.
    viewer.print_header = [](int kind) { return kind == 9 ? 1 : 0; };
    EXPECT_EQ(printed(3, 5), "");
}

TEST_F(ViewerPrint, PrintButtonHandsOverTheLines) {
    // The lambda below has no captures, so it can report what it saw only through static
    // variables.
    static int seen_count = 0, seen_longest = 0, seen_kind = 0;
    viewer.print = [](const char* const*, int count, const char*, const char*, int kind, int longest) {
        seen_count = count;
        seen_kind = kind;
        seen_longest = longest;
    };
    set_lines(lines_of(4, 30));
    script({"'d", "Alt-D", "Esc"});  // plain d does not print
    view("Kopf", 3, 5, 10, 40, 7);
    // The hook gets the figures of the text itself: 4 lines, the longest of 30 characters, and the
    // caller's kind unchanged.
    EXPECT_EQ(seen_count, 4);
    EXPECT_EQ(seen_kind, 7);
    EXPECT_EQ(seen_longest, 30);
}

}  // namespace
}  // namespace tk

namespace tk {
namespace {

// The output directory does not exist, so writing fails. 300 lines span several page ends, so a
// job that carried on after the error would have more chances to report it again.
TEST_F(ViewerPrint, StreamErrorIsReportedOnceAndEndsTheJob) {
    pc::set_printer_file("/nonexistent-printer-dir/lpt1");
    int boxes = 0;
    // Adds 1 if the box is on the screen at this point, and it is queued before the Enter that
    // closes the box.
    pc::headless::snapshot([&boxes] { boxes += ToolkitTest::row_text(12, 27, 25) == "No such file or directory"; });
    script({"Enter"});  // the one error box; a second one would wait for a key in vain
    set_lines(lines_of(300, 60));
    run([&] { view_print(ptrs_.data(), 300, "Titel", "", 9, 60); });
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(pc::printer_error());  // the next printout starts clean
}

}  // namespace
}  // namespace tk

namespace tk {
namespace {

TEST_F(TextViewer, HelpPageLeadsOnToTheProgramsHelpAtItsKey) {
    // Static, because the hook is a lambda without captures. It copies the help key at the moment
    // of the call, as the viewer puts the caller's key back later.
    static std::string hooked;
    input.help_hook = [] { hooked = input.help_context; };
    input.help_context = ".CALLER";
    set_lines(lines_of(3, 20));
    Page page;
    script({"Alt-H"});
    snapshot(page);
    script({"'w", "Esc", "Esc"});  // weitere Hilfe, then back, then close
    view("", 3, 5, 10, 40);
    EXPECT_EQ(page.text(2, 8, 23), " Text zeigen   - Hilfe ");
    EXPECT_EQ(page.text(4, 3, 33), "┌─ Tastatur ──── ^=CTRL ────────┐");
    EXPECT_EQ(page.text(16, 3, 33), "└───────────────────────────────┘");
    EXPECT_EQ(page.text(17, 2, 2), "├─");
    EXPECT_NE(page.text(18, 2, 76).find("<weitere Hilfe>"), std::string::npos);
    // While its help is open the viewer uses its own key, and the caller's key must be back once
    // the window is closed.
    EXPECT_EQ(hooked, ".ZEIGETEXT");
    EXPECT_STREQ(input.help_context, ".CALLER");
}

}  // namespace
}  // namespace tk
