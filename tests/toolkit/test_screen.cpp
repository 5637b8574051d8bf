/*
 * Draws through the screen routines and then reads characters, attributes, cursor and video mode
 * back from the emulated PC. The routines share the state in scr: the colour pair sets the
 * attributes that later calls use, and the mode sets the column count. Tests that depend on the
 * adapter therefore choose it first and call scr_init afterwards. A fatal stop arrives as a
 * ProgramExit exception, so a test can catch it and still inspect the screen.
 */
#include <string>
#include <vector>

#include "platform/layer.h"
#include "toolkit_fixture.h"

namespace tk {
namespace {

using Screen = ToolkitTest;

// One coded string with the text and attributes it must leave on screen; code bytes take no cell,
// so attrs is as long as shown.
struct CodedCase {
    const char* bytes;
    const char* shown;
    std::vector<int> attrs;  // per shown character; 0x17 is the call's attribute
};

// A code applies to one character, after which the call's own attribute returns. Of several codes
// in a row the last one counts, so 0x96 followed by 0x9F gives 15. A code at the end of the string
// draws nothing.
TEST_F(Screen, DisplayCodesColourOnlyTheNextCharacter) {
    scr_set_colours(7, 0);
    const CodedCase cases[] = {
        {"<\x9FOk>", "<Ok>", {0x17, 15, 0x17, 0x17}},
        {"\x9F\x9Fx", "x", {15}},
        {"\x96\x9Fx", "x", {15}},
        {"\x9Fx\x96y\x8Bz\x8Cw\x9Ev", "xyzwv", {15, 1, 112, 120, 143}},
        {"ab\x9F", "ab", {0x17, 0x17}},
    };
    for (const CodedCase& c : cases) {
        // Without the reset, the "z" of the longer case before would still stand behind "ab" and
        // fail the blank check.
        pc::reset_for_test();
        scr_put_coded(3, 10, c.bytes, 0x17);
        const std::string shown = c.shown;
        EXPECT_EQ(row_text(3, 10, static_cast<int>(shown.size())), shown) << c.bytes;
        EXPECT_EQ(char_at(3, 10 + static_cast<int>(shown.size())), ' ') << c.bytes;
        for (std::size_t i = 0; i < c.attrs.size(); ++i)
            EXPECT_EQ(attr_at(3, 10 + static_cast<int>(i)), c.attrs[i]) << c.bytes << " @" << i;
        EXPECT_EQ(txt_display_len(c.bytes), static_cast<int>(shown.size()));
    }
    // Only the coded writer interprets the codes.
    scr_put_text(5, 0, "a\x9F", 0x17);
    // The plain writer puts the byte on screen as a character of its own.
    EXPECT_EQ(char_at(5, 1), 0x9F);
    EXPECT_EQ(txt_display_len("\x9F"), 0);
}

// The background goes into the high four bits, bright adds 8 and blink 0x80, and inverse swaps the
// pair. For 1 on 7 that gives 0x71, 0x79, 0xF1 and 0xF9, then 0x17, 0x1F and 0x97. The pair 9, -1
// gives the same values as 7 on 0.
TEST_F(Screen, ColourAttributesAreDerivedFromOnePair) {
    struct Case { int fg, bg; std::vector<int> want; };
    const Case cases[] = {
        {7, 0, {7, 15, 135, 143, 112, 120, 240}},
        {9, -1, {7, 15, 135, 143, 112, 120, 240}},
        {1, 7, {0x71, 0x79, 0xF1, 0xF9, 0x17, 0x1F, 0x97}},
    };
    for (const Case& c : cases) {
        scr_set_colours(c.fg, c.bg);
        const std::vector<int> got = {
            scr.attr_normal,  scr.attr_bright,         scr.attr_blink,        scr.attr_bright_blink,
            scr.attr_inverse, scr.attr_inverse_bright, scr.attr_inverse_blink};
        EXPECT_EQ(got, c.want) << c.fg << "," << c.bg;
    }
}

TEST_F(Screen, MonochromeStartFixesAttributesAndCursor) {
    pc::set_text_mode(7);
    // Set before scr_init on purpose: the start in mode 7 must replace this pair with the
    // attributes of 7 on 0.
    scr_set_colours(1, 7);
    scr_init();
    EXPECT_EQ(scr.screen_mode, 7);
    EXPECT_EQ(scr.attr_normal, 7);
    EXPECT_EQ(scr.attr_inverse_blink, 240);
    scr_cursor_shape(1);
    EXPECT_EQ(pc::cursor_shape(), 0x0B0D);
    // The call returns the shape that was in force before it, here the one set by shape 1.
    EXPECT_EQ(scr_cursor_shape(2), 0x0B0D);
    EXPECT_EQ(pc::cursor_shape(), 0x000D);
}

TEST_F(Screen, ColourCursorShapes) {
    scr_init();
    const uint16_t before = pc::cursor_shape();
    EXPECT_EQ(scr_cursor_shape(1), before);
    EXPECT_EQ(pc::cursor_shape(), 0x0507);
    scr_cursor_shape(7);
    // 0x2000 is the BIOS value that hides the cursor.
    EXPECT_EQ(pc::cursor_shape(), 0x2000);
}

TEST_F(Screen, RecolourKeepsHotLetters) {
    scr_set_colours(7, 0);
    scr_put_coded(2, 0, "<\x9FOk>", scr.attr_inverse);
    // The bright "O" gets the bright partner of the new attribute, while its neighbours get the
    // plain one. Three cells are recoloured, so the ">" in column 3 stays inverse.
    scr_recolour(2, 0, 3, scr.attr_normal);
    EXPECT_EQ(attr_at(2, 0), scr.attr_normal);
    EXPECT_EQ(attr_at(2, 1), scr.attr_bright);
    EXPECT_EQ(attr_at(2, 2), scr.attr_normal);
    EXPECT_EQ(attr_at(2, 3), scr.attr_inverse);
    // Counts outside 1 to 80 change nothing.
    for (int count : {0, 81}) {
        scr_recolour(2, 0, count, 0x44);
        EXPECT_EQ(attr_at(2, 0), scr.attr_normal) << count;
    }
}

TEST_F(Screen, Cls3FillsAndHomesTheCursor) {
    // Moves the cursor away from the corner, so the check below proves that cls3 homes it even
    // when it fills nothing.
    pc::set_cursor(7, 7);
    cls3(5, 0, 4, 10, 'x', 0x17);  // top > bottom: nothing written
    EXPECT_EQ(char_at(5, 0), ' ');
    int row = -1, col = -1;
    pc::get_cursor(row, col);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
    // All four bounds are inclusive: columns 2 to 79 make 78 cells.
    cls3(1, 2, 2, 79, '#', 0x17);
    EXPECT_EQ(row_text(1, 2, 78), std::string(78, '#'));
    EXPECT_EQ(row_text(2, 2, 78), std::string(78, '#'));
    EXPECT_EQ(char_at(1, 1), ' ');
    EXPECT_EQ(char_at(3, 2), ' ');
}

TEST_F(Screen, Cls3BeyondTheEdgeStops) {
    scr_init();
    try {
        // Column 80 is one past the edge of an 80-column row, and cls3 ends the program instead of
        // clipping.
        cls3(0, 0, 0, 80, ' ', 7);
        FAIL() << "no stop";
    } catch (const pc::ProgramExit& e) {
        EXPECT_EQ(e.code, -1);
    }
    EXPECT_EQ(row_text(24, 0, 21), "Fehler 40/80 bei cls3");
    EXPECT_EQ(attr_at(24, 0), scr.attr_bright);
}

TEST_F(Screen, ReadTextStopsAtTheRightEdge) {
    scr_put_text(3, 75, "abcde", 7);
    // Only five cells remain from column 75, so asking for ten returns five.
    EXPECT_STREQ(scr_read_text(3, 75, 10), "abcde");
    EXPECT_EQ(scr_is_blank_at(3, 70, 5), 1);
    EXPECT_EQ(scr_is_blank_at(3, 74, 2), 0);
    // A length of zero counts as blank, although column 75 holds text.
    EXPECT_EQ(scr_is_blank_at(3, 75, 0), 1);
}

// With left equal to right, that one column is just blanked. With left 3 beyond right 1, nothing
// moves and only column 1 is blanked, giving "a cde".
TEST_F(Screen, SideScrollsShiftCellsAndBlankTheFreedColumn) {
    struct Case { int left, right; char dir; const char* want; };
    const Case cases[] = {
        {0, 4, 'l', "bcde "}, {0, 4, 'r', " abcd"}, {2, 2, 'l', "ab de"}, {3, 1, 'r', "a cde"},
    };
    for (const Case& c : cases) {
        for (int row = 4; row <= 5; ++row) scr_put_text(row, 0, "abcde", 7);
        scr_scroll(4, c.left, 5, c.right, c.dir, 0x17);
        EXPECT_EQ(row_text(4, 0, 5), c.want) << c.dir << c.left << c.right;
        EXPECT_EQ(row_text(5, 0, 5), c.want);
    }
    scr_put_text(6, 0, "top", 7);
    scr_scroll(6, 0, 7, 79, 'd', 0x17);
    EXPECT_EQ(row_text(7, 0, 3), "top");
    // The row freed by scrolling down takes the attribute passed in the call.
    EXPECT_EQ(attr_at(6, 0), 0x17);
}

TEST_F(Screen, WritersKeepOrSetAttributes) {
    scr_put_run(0, 0, '-', 3, 0x17);
    // Replaces characters only, so the 0x17 from the run before remains.
    scr_put_chars(0, 0, "ab");
    EXPECT_EQ(row_text(0, 0, 3), "ab-");
    EXPECT_EQ(attr_at(0, 0), 0x17);
    scr_put_column(1, 5, 3, '|', 0x20);
    EXPECT_EQ(char_at(3, 5), '|');
    EXPECT_EQ(char_at(4, 5), ' ');
    scr_put_text_parts(9, 0, "x", 1, 2, 1, 1);
    // Foreground 1, background 2 times 16, then 128 for blink and 8 for bright.
    EXPECT_EQ(attr_at(9, 0), 1 + 32 + 128 + 8);
    scr_goto(10, 3);
    scr_put_int(-1234, 0x17);
    EXPECT_EQ(row_text(10, 3, 5), "-1234");
    int row = 0, col = 0;
    pc::get_cursor(row, col);
    // Writing the number leaves the cursor where scr_goto put it.
    EXPECT_EQ(col, 3);
}

TEST_F(Screen, SetModeChangesColumnsAndComesBack) {
    scr_init();
    // Has to come before the first successful change, because that change gives RESTORE_MODE a
    // mode to return to.
    EXPECT_EQ(scr_set_mode(RESTORE_MODE), -1) << "nothing to go back to yet";
    EXPECT_EQ(scr_set_mode(5), -1) << "no text mode";
    EXPECT_EQ(scr.screen_mode, 3);
    ASSERT_EQ(scr_set_mode(1), 0);
    EXPECT_EQ(pc::bios_mode(), 1);
    EXPECT_EQ(scr.screen_cols, 40);
    EXPECT_EQ(mouse.has_mouse, 1);
    scr_put_text(1, 0, "AB", 0x07);
    EXPECT_EQ(pc::cell(40) & 0xFF, 'A') << "a 40-column row follows the one before it";
    EXPECT_EQ(pc::shown_cell(1, 1) & 0xFF, 'A') << "each cell is two columns wide";
    EXPECT_EQ(pc::shown_cell(1, 2) & 0xFF, 'B');
    ASSERT_EQ(scr_set_mode(RESTORE_MODE), 0);
    EXPECT_EQ(pc::bios_mode(), 3);
    EXPECT_EQ(scr.screen_mode, 3);
    EXPECT_EQ(scr.screen_cols, 80);
}

TEST_F(Screen, SetModeOnAMonochromeAdapterTakesTheBlackAndWhiteModes) {
    pc::reset_for_test();
    // The adapter type must be set after the reset and before scr_init.
    pc::layer::set_monochrome(true);
    scr_init();
    const std::pair<int, int> cases[] = {{1, 0}, {3, 2}, {7, 7}};  // asked, set
    for (const auto& [asked, set] : cases) {
        ASSERT_EQ(scr_set_mode(asked), 0) << asked;
        EXPECT_EQ(pc::bios_mode(), set);
        EXPECT_EQ(scr.screen_cols, set == 0 ? 40 : 80);
    }
}

// Each code is stored with CODE_LIST_SHIFT added, which leaves negative values free as the end
// mark. The "x" behind -1 is therefore not drawn, and column 8 keeps its old attribute.
TEST_F(Screen, CodeListTakesItsShiftOffAndEndsAtTheFirstNegative) {
    const int16_t codes[] = {'O' + CODE_LIST_SHIFT, 'k' + CODE_LIST_SHIFT, 0xE0 + CODE_LIST_SHIFT,
                             -1, 'x' + CODE_LIST_SHIFT};
    scr_put_code_list(2, 5, codes, 0x1E);
    EXPECT_EQ(row_text(2, 5, 4), "Ok\xE0 ");
    EXPECT_EQ(attr_at(2, 7), 0x1E);
    EXPECT_EQ(attr_at(2, 8), 0x07);
}

// Hiding the cursor a second time must not make the hidden shape the one that is restored at exit.
TEST_F(Screen, ExitHookRestoresTheCursor) {
    scr_init();
    scr_text_mode(0);
    scr_text_mode(1);
    scr_text_mode(0);
    EXPECT_EQ(pc::cursor_shape(), 0x2000);
    try {
        pc::exit(0);
    } catch (const pc::ProgramExit&) {
    }
    EXPECT_EQ(pc::cursor_shape(), 0x0507);
}

}  // namespace
}  // namespace tk
