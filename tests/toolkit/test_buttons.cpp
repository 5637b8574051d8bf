/*
 * Tests m_button, which shows a box or a one-row bar of buttons and returns the index chosen, or
 * -1 for Esc. A test puts its texts into the shared button_box with fill, queues snapshots, keys
 * or clicks, and then calls choose, which runs m_button headless and checks that page, window
 * stack and hot areas are restored. Input must be queued before the run, since a box that waits
 * with nothing left to read fails the test. In a label, ƒ marks the next letter as hot and takes
 * no column.
 */
#include <cstring>
#include <string>
#include <vector>

#include "dialog_fixture.h"

namespace tk {
namespace {

class Buttons : public DialogTest {
protected:
    // Overwrites only the entries given; those behind them keep their earlier text.
    static void fill(const std::vector<std::string>& lines, const std::vector<std::string>& labels) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            std::strcpy(button_box.box_lines[i], lines[i].c_str());
        for (std::size_t i = 0; i < labels.size(); ++i)
            std::strcpy(button_box.box_buttons[i], labels[i].c_str());
    }
    // The chosen index; the page, window stack and hot areas are as they were before.
    static int choose(int lines, int buttons, int min_width = 0) {
        const Page before = Page::now();
        // No case here expects -2, so a run that ends before m_button returns cannot pass for Esc.
        int result = -2;
        const th::Run r = run([&] { result = m_button(lines, buttons, min_width); });
        EXPECT_FALSE(r.exited) << r.message;
        EXPECT_EQ(Page::now(), before);
        EXPECT_EQ(win.window_top, -1);
        EXPECT_EQ(mouse.hot_area_level, 0);
        return result;
    }
    // A page of dots, so that every cell the box touches shows.
    static void dotted_page() {
        for (int r = 0; r < 25; ++r) scr_put_run(r, 0, '.', 80, 0x07);
    }
};

TEST_F(Buttons, BoxFormLayoutAndFocus) {
    fill({" Das Programm soll beendet werden! "}, {"<ƒnicht beenden>", "<ƒbeenden>"});
    dotted_page();
    Page seen;
    // Queued ahead of Esc, so the page is taken at the first wait, while the box is still up.
    snapshot(seen);
    script({"Esc"});
    EXPECT_EQ(choose(1, 2), -1);

    // The text line has 35 characters; a blank on either side makes 37 and the frame 39, which
    // puts the box in columns 20 to 58.
    const std::string line(37, '\xC4');
    EXPECT_EQ(seen.text(9, 19, 41), std::string(41, '.'));
    EXPECT_EQ(seen.text(10, 19, 41), ".┌" + line + "┐.");
    EXPECT_EQ(seen.text(11, 19, 41), ".│  Das Programm soll beendet werden!  │.");
    EXPECT_EQ(seen.text(12, 19, 41), ".├" + line + "┤.");
    EXPECT_EQ(seen.text(13, 19, 41), ".│ <nicht beenden>           <beenden> │.");
    EXPECT_EQ(seen.text(14, 19, 41), ".└" + line + "┘.");
    EXPECT_EQ(seen.text(15, 19, 41), std::string(41, '.'));
    // Button 0 has the focus: normal but for its bright hot letter and its closing bracket.
    EXPECT_EQ(seen.attrs(13, 20, 39),
              "iinb" + std::string(12, 'n') + std::string(13, 'i') + "b" + std::string(9, 'i'));
    EXPECT_EQ(seen.attrs(11, 20, 39), std::string(39, 'i'));
}

TEST_F(Buttons, MovingTheFocusRecoloursBothButtons) {
    fill({" Das Programm soll beendet werden! "}, {"<ƒnicht beenden>", "<ƒbeenden>"});
    Page seen;
    script({"Tab"});
    snapshot(seen);
    script({"Esc"});
    EXPECT_EQ(choose(1, 2), -1);
    // From column 22: button 0 is inverse again but for its bright n at 23. Button 1 starts at 48
    // with a normal bracket, has its bright b at 49 and ends with an inverse bracket at 56.
    EXPECT_EQ(seen.attrs(13, 22, 35), "ib" + std::string(24, 'i') + "nb" + std::string(6, 'n') + "i");
}

struct LayoutCase {
    const char* what;
    // 0 or more than 100 asks for a bar instead of a box: 0 puts it on row 12, 123 on row 23.
    int lines;
    std::vector<std::string> labels;
    int min_width;
    int line0_len;  // box form: byte length of line 0
    int top, bottom, left, right;  // the cells the box or bar covers
    int button_row;
    std::vector<int> cols;
};

TEST_F(Buttons, LayoutOfBoxesAndBars) {
    const LayoutCase cases[] = {
        {"example box", 1, {"<ƒnicht beenden>", "<ƒbeenden>"}, 0, 35, 10, 14, 20, 58, 13, {22, 48}},
        {"sixteen lines", 16, {"<ƒja>", "<ƒnein>"}, 0, 20, 2, 21, 27, 50, 20, {29, 43}},
        {"widened to the buttons", 1, {"<ƒja>", "<ƒnein>", "<ƒweiter>"}, 0, 3, 10, 14, 27, 50, 13,
         {29, 34, 41}},
        {"bar", 123, {"<ƒ12345678>", "<ƒ1234567890>", "<ƒ1234567>"}, 55, 0, 23, 23, 10, 66, 23,
         {12, 33, 56}},
        {"bar on row 12", 0, {"<ƒja>", "<ƒnein>"}, 20, 0, 12, 12, 28, 49, 12, {30, 43}},
        {"box as wide as the screen", 1, {"<ƒja>", "<ƒnein>"}, 0, 76, 10, 14, 0, 79, 13, {2, 72}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test body, so each needs its own fresh page and toolkit.
        SetUp();
        const bool bar = c.lines == 0 || c.lines > 100;
        std::vector<std::string> lines(bar ? 0 : c.lines, std::string(c.line0_len, 'x'));
        fill(lines, c.labels);
        dotted_page();
        Page seen;
        snapshot(seen);
        script({"Esc"});
        EXPECT_EQ(choose(c.lines, static_cast<int>(c.labels.size()), c.min_width), -1);

        const int width = c.right - c.left + 1;
        if (bar) {
            EXPECT_EQ(seen.text(c.top - 1, 0, 80), std::string(80, '.'));
        } else {
            EXPECT_EQ(seen.text(c.top, c.left, width), "┌" + std::string(width - 2, '\xC4') + "┐");
            EXPECT_EQ(seen.text(c.bottom, c.left, width), "└" + std::string(width - 2, '\xC4') + "┘");
            if (c.top > 0) {
                EXPECT_EQ(seen.text(c.top - 1, 0, 80), std::string(80, '.'));
            }
            if (c.bottom < 24) {
                EXPECT_EQ(seen.text(c.bottom + 1, 0, 80), std::string(80, '.'));
            }
        }
        // A box 80 columns wide has no cells beside it to look at.
        if (c.left > 0) {
            EXPECT_EQ(seen.text(c.button_row, c.left - 1, 1), ".");
        }
        if (c.right < 79) {
            EXPECT_EQ(seen.text(c.button_row, c.right + 1, 1), ".");
        }
        // Button 0 has the focus; every label starts with "<" and its bright hot letter.
        std::string attrs(width, 'i');
        // The marker byte does not show: "<ƒja>" has 5 bytes but 4 columns. The first 3 turn
        // normal, the closing bracket stays inverse, and the hot letter is then set bright, giving
        // "nbni".
        const int len0 = static_cast<int>(c.labels[0].size()) - 1;
        attrs.replace(c.cols[0] - c.left, len0 - 1, std::string(len0 - 1, 'n'));
        for (int col : c.cols) attrs[col - c.left + 1] = 'b';
        EXPECT_EQ(seen.attrs(c.button_row, c.left, width), attrs);
        for (std::size_t i = 0; i < c.cols.size(); ++i) {
            std::string shown = c.labels[i];
            // 0x9F is ƒ in CP437; it is in the label but must not appear on the page.
            shown.erase(shown.find('\x9F'), 1);
            EXPECT_EQ(seen.text(c.button_row, c.cols[i], static_cast<int>(shown.size())), shown);
        }
        EXPECT_EQ(pc::dropped_cell_writes(), 0);
    }
}

struct KeyCase {
    // Refers to an array that the braces of the cases table create and that lives as long as the
    // table; a copy of a KeyCase must not be used after that.
    std::initializer_list<std::string_view> keys;
    int result;
};

// The focus starts on button 0 of three: Shift-Tab goes round to 2, and three Spaces come back to
// 0. Hot letters work in either case, ä and Ä too, while the 5, the x, Alt-N and F2 leave the box
// waiting for Esc.
TEST_F(Buttons, Keys) {
    const KeyCase cases[] = {
        {{"'n"}, 1},
        {{"'N"}, 1},
        {{"'ä"}, 2},
        {{"'Ä"}, 2},
        {{"'5", "'x", "Alt-N", "F2", "Esc"}, -1},
        {{"Enter"}, 0},
        {{"0xE00D"}, 0},
        {{"Tab", "Enter"}, 1},
        {{"Space", "Space", "Space", "Enter"}, 0},
        {{"Right", "0x4DE0", "Enter"}, 2},
        {{"Shift-Tab", "Enter"}, 2},
        {{"Left", "0x4BE0", "Enter"}, 1},
        {{"Tab", "Esc"}, -1},
    };
    for (const KeyCase& c : cases) {
        SetUp();
        fill({" Was nun? "}, {"<ƒja>", "<ƒnein>", "<ƒÄndern>"});
        script(c.keys);
        EXPECT_EQ(choose(1, 3), c.result) << *c.keys.begin();
    }
}

TEST_F(Buttons, F1ShowsHelpAndTheBoxWaitsOn) {
    // Static, so that the lambda can count in it without a capture; set to 0 separately because a
    // static keeps its value if the test runs again.
    static int help_calls;
    help_calls = 0;
    input.help_enabled = 1;
    input.help_hook = [] { ++help_calls; };
    fill({" Was nun? "}, {"<ƒja>", "<ƒnein>"});
    script({"F1", "Tab", "Enter"});
    // F1 neither closes the box nor moves the focus: Tab still goes from button 0 to 1.
    EXPECT_EQ(choose(1, 2), 1);
    EXPECT_EQ(help_calls, 1);
}

TEST_F(Buttons, OnlyASingleLeftClickOnAButtonChooses) {
    // Box " Das Programm ..." : button 1 "<beenden>" at row 13, columns 48..56.
    struct ClickCase {
        const char* what;
        void (*click)();
        int result;
    };
    const ClickCase cases[] = {
        {"single click", [] { th::click(13, 50); }, 1},
        {"the column after the label", [] { th::click(13, 57); }, 1},
        {"beside the labels", [] { th::click(13, 40); }, -1},
        {"double click", [] { th::double_click(13, 50); }, -1},
        {"right click", [] { th::right_click(13, 50); }, -1},
    };
    for (const ClickCase& c : cases) {
        SetUp();
        m_reset();
        fill({" Das Programm soll beendet werden! "}, {"<ƒnicht beenden>", "<ƒbeenden>"});
        // Where the click does not choose, the Esc queued behind it ends the box with -1.
        c.click();
        script({"Esc"});  // left unread when the click chose
        EXPECT_EQ(choose(1, 2), c.result) << c.what;
    }
}

struct StopCase {
    int lines, buttons, min_width;
    const char* text;
};

// Uses run instead of choose, as the program exits inside m_button. 17 lines stop where 16 pass in
// LayoutOfBoxesAndBars, and six buttons are too many. A box with one button stops with the same
// text as the bar rows asked for by 100, 101, 102 and 125.
TEST_F(Buttons, WrongArgumentsStopWithTheirText) {
    const char* rows = "\nInterner Fehler Modul 'm_button m/p_zeilzahl'!\a\a";
    const char* count = "\nInterner Fehler Modul 'm_button push_zahl'!\a\a";
    const char* top = "\ninterner Fehler in Modul 'm_button zeilzahl'!\a\a";
    const char* narrow = "\ninterner Fehler in Modul 'm_button breite'!\a\a";
    const StopCase cases[] = {
        {17, 2, 0, rows},   {99, 2, 0, rows},    {-1, 2, 0, rows},   {3, 6, 0, count},
        {100, 2, 0, top},   {101, 2, 0, top},    {102, 2, 0, top},   {125, 2, 0, top},
        {1, 1, 0, top},     {123, 3, 36, narrow},
    };
    for (const StopCase& c : cases) {
        SetUp();
        fill({" Frage "}, {"<ƒ12345678>", "<ƒ1234567890>", "<ƒ1234567>", "<ƒa>", "<ƒb>"});
        const th::Run r = run([&] { m_button(c.lines, c.buttons, c.min_width); });
        EXPECT_TRUE(r.exited) << c.lines;
        EXPECT_EQ(r.code, pc::EXIT_BAD_ARGUMENTS) << c.lines;
        EXPECT_EQ(pc::last_fatal_text(), c.text) << c.lines;
    }
    // 2 x 2 gaps + 31 + 2 = 37 columns are just enough.
    SetUp();
    fill({}, {"<ƒ12345678>", "<ƒ1234567890>", "<ƒ1234567>"});
    script({"Esc"});
    EXPECT_EQ(choose(123, 3, 37), -1);
}

// The other tests see an exit as a flag in th::Run; here the process really ends. EXPECT_EXIT runs
// the block in a child process, so switching off the throw there does not reach other tests, and
// it matches the text against stderr. Without the fixture, the test has to call th::reset itself.
TEST(ButtonsDeathTest, WrongArgumentsExitWithCode25) {
    th::reset();
    EXPECT_EXIT(
        {
            pc::set_exit_throws(false);
            m_button(17, 2, 0);
        },
        ::testing::ExitedWithCode(25), "m/p_zeilzahl");
}

}  // namespace
}  // namespace tk
