/*
 * Exercises the text page through the platform calls: tests write cells, switch modes, scroll or
 * print, then read the result back through the harness as characters, attributes and cursor. Page,
 * cursor and counters are shared state, so the fixture resets them before each test and the exact
 * counts hold.
 */
#include <gtest/gtest.h>

#include "support/harness.h"
#include "platform/pc.h"

namespace {

class Video : public ::testing::Test {
protected:
    void SetUp() override { th::reset(); }
};

TEST_F(Video, WritesOutsideThePageAreDroppedAndCounted) {
    pc::set_cell(-1, 0x1F41);
    pc::set_cell(pc::TEXT_CELLS, 0x1F41);
    pc::set_cell(pc::TEXT_CELLS - 1, 0x1F5A);
    EXPECT_EQ(pc::dropped_cell_writes(), 2);
    // Reading past the page yields a grey blank, so the rejected value left no trace.
    EXPECT_EQ(pc::cell(pc::TEXT_CELLS), 0x0720);
    EXPECT_EQ(pc::cell(pc::TEXT_CELLS - 1), 0x1F5A);
}

TEST_F(Video, TextModeClearsAndHomesTheCursor) {
    pc::set_cell(5, 0x4E41);
    pc::set_cursor(10, 10);
    pc::set_text_mode(7);
    EXPECT_EQ(pc::bios_mode(), 7);
    EXPECT_EQ(pc::cell(5), 0x0720);
    EXPECT_EQ(th::cursor().row, 0);
    EXPECT_EQ(th::cursor().col, 0);
    pc::note_graphics_mode(true);
    EXPECT_EQ(pc::bios_mode(), 0x12);
}

TEST_F(Video, ScrollMovesOnlyTheRectangle) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) pc::set_cell(r * 80 + c, static_cast<uint16_t>(0x0700 | ('a' + r)));
    // Rows 0 to 3, columns 1 to 2 move up one row; the freed cells in row 3 become blanks with
    // attribute 0x1E.
    pc::scroll_up(0, 1, 3, 2, 0x1E);
    EXPECT_EQ(th::row_text(0), "abba");
    EXPECT_EQ(th::row_text(2), "cddc");
    EXPECT_EQ(th::row(3).substr(0, 4), "d  d");
    EXPECT_EQ(th::attr(3, 1), 0x1E);
    EXPECT_EQ(th::attr(3, 3), 0x07);
    pc::scroll_down(0, 0, 3, 0, 0x07);
    EXPECT_EQ(th::row_text(0), " bba");
    // Column 0 alone moved down: row 1 was "bccb" and takes the 'a' from row 0.
    EXPECT_EQ(th::row_text(1), "accb");
    // Off-page parts are clipped, not written beside the page.
    pc::scroll_up(-5, 70, 30, 200, 0x07);
    EXPECT_EQ(pc::dropped_cell_writes(), 0);
}

TEST_F(Video, ConsoleIsATeletypeThatKeepsAttributes) {
    pc::set_cell(0, 0x4F00);
    // The tab goes from column 2 to 8. The second \b stops at column 0, so Y overwrites X.
    pc::console_write("ab\tc\r\nX\a\b\bY");
    EXPECT_EQ(th::row_text(0), "ab      c");
    EXPECT_EQ(th::attr(0, 0), 0x4F);  // the cell's colour stays
    EXPECT_EQ(th::row_text(1), "Y");
    EXPECT_EQ(th::beeps(), 1);
    EXPECT_EQ(th::cursor().row, 1);
    EXPECT_EQ(th::cursor().col, 1);
}

TEST_F(Video, ConsoleScrollsAtTheBottomAndWrapsLongLines) {
    pc::set_cursor(24, 78);
    pc::console_write("xyz");
    // x and y fill columns 78 and 79; the wrap below row 24 scrolls them up to row 23.
    EXPECT_EQ(th::row_text(23), std::string(78, ' ') + "xy");
    EXPECT_EQ(th::row_text(24), "z");
    pc::set_cursor(24, 0);
    pc::console_write("\n");
    EXPECT_EQ(th::row_text(23), "z");
    EXPECT_EQ(th::cursor().row, 24);
}

}  // namespace
