/*
 * Checks the window stack: opening saves the page below, closing restores it, and closing takes
 * the newest window first. Most checks compare whole pages, characters and attributes together,
 * taken before opening and after closing. Windows that do not fit, an eleventh window and a
 * failing close stop the program after a key press, which the tests catch as pc::ProgramExit. Rows
 * run from 0 to 24 and columns from 0 to 79, and height and width leave out the frame.
 */
#include <random>
#include <vector>

#include "toolkit_fixture.h"

namespace tk {
namespace {

using Windows = ToolkitTest;

// Fills each cell with a random 16-bit value, character and attribute, so a restore that loses
// either of them shows up.
void fill_page(std::mt19937& rng) {
    for (int i = 0; i < pc::TEXT_CELLS; ++i) pc::set_cell(i, static_cast<uint16_t>(rng()));
}

// Opens, scribbles inside and closes windows in random order; every close must give back
// exactly the page as it was when that window opened.
TEST_F(Windows, ClosingRestoresThePageAfterAnyNesting) {
    // A fixed seed gives the same run each time, so a failing step number can be reproduced.
    std::mt19937 rng(20240611);
    fill_page(rng);
    std::vector<std::vector<uint16_t>> before;
    for (int step = 0; step < 3000; ++step) {
        // Opens when nothing is open and closes when the stack is full, so the random order does
        // not run into the stop for too many windows.
        const bool open = before.empty() || (before.size() < MAX_WINDOWS && rng() % 2 == 0);
        if (!open) {
            win_close();
            ASSERT_EQ(page(), before.back()) << "step " << step;
            before.pop_back();
            continue;
        }
        // Chosen so that the frame fits: row is at most 23 - height, so the bottom border at row +
        // height + 1 is on row 24 at most. In the same way the right border ends on column 79 at
        // most.
        const int height = static_cast<int>(rng() % 23), width = static_cast<int>(rng() % 78);
        const int row = static_cast<int>(rng() % (24 - height));
        const int col = static_cast<int>(rng() % (79 - width));
        const int frame = rng() % 4 == 0 ? NO_FRAME : static_cast<int>(rng() % 256);
        // Must be taken before win_open, as it is the page that the matching win_close has to
        // bring back.
        before.push_back(page());
        win_open(row, col, height, width, static_cast<int>(rng() % 256), frame,
                 static_cast<int>(rng() % 3));
        scr_put_run(row + 1, col + 1, '*', width, 0x4F);
    }
    while (!before.empty()) {
        win_close();
        ASSERT_EQ(page(), before.back());
        before.pop_back();
    }
    EXPECT_EQ(win.window_top, -1);
}

// One inner row of two columns gives a box of 3 by 4 cells. The border uses the second attribute
// and the inside the first.
TEST_F(Windows, FramesByStyle) {
    struct Case { int style; const char* top; const char* middle; const char* bottom; };
    const Case cases[] = {
        {0, "\xB1\xB1\xB1\xB1", "\xB1  \xB1", "\xB1\xB1\xB1\xB1"},
        {1, "\xDA\xC4\xC4\xBF", "\xB3  \xB3", "\xC0\xC4\xC4\xD9"},
        {2, "\xC9\xCD\xCD\xBB", "\xBA  \xBA", "\xC8\xCD\xCD\xBC"},
    };
    for (const Case& c : cases) {
        win_frame(3, 5, 1, 2, 0x17, 0x1F, c.style);
        EXPECT_EQ(row_text(3, 5, 4), c.top);
        EXPECT_EQ(row_text(4, 5, 4), c.middle);
        EXPECT_EQ(row_text(5, 5, 4), c.bottom);
        EXPECT_EQ(attr_at(3, 5), 0x1F);
        EXPECT_EQ(attr_at(4, 6), 0x17);
    }
}

// A frame that is too low is moved up: from row 22 with height 3 the bottom would be on row 26, so
// it starts on row 20. One that is too large shrinks, 30 rows to 23 and 90 columns to 78.
TEST_F(Windows, FrameIsMovedOrShrunkToFit) {
    win_frame(22, 0, 3, 10, 7, 7, 1);
    EXPECT_EQ(char_at(20, 0), 0xDA);
    EXPECT_EQ(char_at(24, 0), 0xC0);
    pc::reset_for_test();
    win_frame(0, 0, 30, 10, 7, 7, 1);
    EXPECT_EQ(char_at(0, 0), 0xDA);
    EXPECT_EQ(char_at(24, 0), 0xC0);  // height 23
    pc::reset_for_test();
    win_frame(0, 0, 3, 90, 7, 7, 1);
    EXPECT_EQ(char_at(0, 79), 0xBF);  // width 78
}

TEST_F(Windows, UnframedWindowLeavesThePage) {
    scr_put_text(22, 0, "keep", 0x17);
    const auto cells = page();
    win_open(22, 0, 1, 10, 7, NO_FRAME, 1);
    EXPECT_EQ(page(), cells);
    scr_put_text(22, 0, "over", 0x70);
    win_close();
    EXPECT_EQ(page(), cells);
    win_close();  // none open: nothing
    EXPECT_EQ(win.window_top, -1);
}

struct StopCase {
    // Names the case in failure output, since several cases expect the same text.
    const char* what;
    void (*act)();
    const char* text;
};

TEST_F(Windows, StackStopsOnRow22AfterAKey) {
    const StopCase cases[] = {
        {"eleventh", [] { for (int i = 0; i < 11; ++i) win_open(0, 0, 1, 1, 7, 7, 1); },
         "Interner Fehler!  ..zu viele offene Fenster!"},
        {"below", [] { win_open(23, 0, 1, 10, 7, 7, 1); },
         "Interner Fehler!  Fenster Nr. 0 Bereichsüberschreitung"},
        {"right", [] { win_open(0, 60, 1, 19, 7, 7, 1); },
         "Interner Fehler!  Fenster Nr. 0 Bereichsüberschreitung"},
        {"negative", [] { win_open(-1, 0, 1, 10, 7, 7, 1); },
         "Interner Fehler!  Fenster Nr. 0 Bereichsüberschreitung"},
        {"freed", [] {
             // Both windows are open when win_reset(0) runs; the following close is for window 1
             // and has to stop.
             win_open(0, 0, 1, 1, 7, 7, 1);
             win_open(0, 0, 1, 1, 7, 7, 1);
             win_reset(0);
             win_close();
         }, "Interner Fehler!  Fenster Nr. 1 kann nicht geschl. werden!"},
    };
    for (const StopCase& c : cases) {
        // A stop leaves its windows open, so the stack must be reset for the next case.
        SetUp();
        scr_init();
        key_later(KEY_ENTER);
        try {
            c.act();
            ADD_FAILURE() << c.what << ": no stop";
        } catch (const pc::ProgramExit& e) {
            EXPECT_EQ(e.code, -1) << c.what;
        }
        const std::string text = c.text;
        EXPECT_EQ(row_text(22, 0, static_cast<int>(text.size())), text) << c.what;
        EXPECT_EQ(attr_at(22, 0), scr.attr_bright_blink) << c.what;
        EXPECT_EQ(pc::headless::steps_left(), 0u) << c.what << ": the key was not awaited";
    }
}

// The largest fits: 22 + 1 + 1 = 24 is the last row and 60 + 18 + 1 = 79 the last column, one less
// than the stop cases above. window_top is an index from 0, so a full stack stands at MAX_WINDOWS
// - 1.
TEST_F(Windows, WindowsUpToTheScreenEdgesOpen) {
    win_open(22, 0, 1, 10, 7, 7, 1);
    win_open(0, 60, 1, 18, 7, 7, 1);
    for (int i = 2; i < MAX_WINDOWS; ++i) win_open(0, 0, 1, 1, 7, 7, 1);
    EXPECT_EQ(win.window_top, MAX_WINDOWS - 1);
    EXPECT_EQ(char_at(24, 11), 0xD9);
    EXPECT_EQ(char_at(2, 79), 0xD9);
}

}  // namespace
}  // namespace tk
