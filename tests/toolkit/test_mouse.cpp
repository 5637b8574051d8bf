/*
 * Checks the hot areas, their save stack, the pointer and the double-click setting against an
 * emulated mouse driver. Tests that need the driver call m_reset first, and one leaves it out on
 * purpose. The toolkit works in text cells and the driver in pixels, eight to a cell in both
 * directions, so positions are checked after conversion.
 */
#include <vector>

#include "toolkit_fixture.h"

namespace tk {
namespace {

using Mouse = ToolkitTest;

TEST_F(Mouse, HitTestCoversOneColumnPastTheWidth) {
    // The fields are row, column, height and width. The result is the index plus one, and the
    // lowest matching index wins. Area 0 takes columns 10 to 14 because the end column counts, so
    // column 15 falls to area 1, whose last column is 12 + 8 = 20.
    mouse.hot_areas[0] = {5, 10, 1, 4};
    mouse.hot_areas[1] = {5, 12, 2, 8};  // overlaps area 0
    mouse.hot_areas[2] = {7, 0, 0, 79};  // height 0: never hit
    struct Case { int row, col, want; };
    const Case cases[] = {{5, 10, 1}, {5, 14, 1}, {5, 15, 2}, {6, 14, 2},
                          {6, 9, 0},  {4, 10, 0}, {7, 5, 0},  {5, 21, 0}};
    for (const Case& c : cases) {
        input.click_row = c.row;
        input.click_col = c.col;
        EXPECT_EQ(m_hit_test(3), c.want) << c.row << "," << c.col;
    }
    input.click_row = 5;
    input.click_col = 15;
    EXPECT_EQ(m_hit_test(1), 0);  // only the first n entries count
}

TEST_F(Mouse, StackSavesAreasAndPointerState) {
    ASSERT_EQ(m_reset(), 1);
    mouse.hot_areas[3] = {1, 2, 3, 4};
    m_show();
    m_push_areas();  // shown: hidden now, shown again on pop
    EXPECT_FALSE(pc::mouse_pointer_visible());
    mouse.hot_areas[3] = {9, 9, 9, 9};
    m_push_areas();  // hidden: stays hidden on pop
    m_pop_areas();
    EXPECT_EQ(mouse.pointer_shown, 0);
    EXPECT_EQ(mouse.hot_areas[3].row, 9);
    m_pop_areas();
    EXPECT_EQ(mouse.pointer_shown, 1);
    EXPECT_TRUE(pc::mouse_pointer_visible());
    EXPECT_EQ(mouse.hot_areas[3].row, 1);
    EXPECT_EQ(mouse.hot_area_level, 0);
}

TEST_F(Mouse, PositionAndLimitsInCells) {
    ASSERT_EQ(m_reset(), 1);
    m_set_position(3, 10);
    int x = 0, y = 0;
    pc::mouse_position(x, y);
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 24);
    // The arguments are left, top, right, bottom, with the column first, while m_set_position
    // takes the row first. Columns 20 to 30 become x 160 to 240, and rows 5 to 10 become y 40 to
    // 80.
    m_set_limits(20, 5, 30, 10);  // the pointer is moved into them
    pc::mouse_position(x, y);
    EXPECT_EQ(x, 160);
    EXPECT_EQ(y, 40);
    press_now(0, 79, 0);  // a press outside counts at the nearest edge
    const pc::PressData press = pc::mouse_press_data(0);
    EXPECT_EQ(press.x, 240);
    EXPECT_EQ(press.y, 40);
    ASSERT_EQ(m_reset(), 1);  // a reset lifts the limits
    m_set_position(24, 79);
    pc::mouse_position(x, y);
    EXPECT_EQ(x, 632);
}

TEST_F(Mouse, TextCursorMasks) {
    struct Case { int ch, attr; uint16_t screen, cursor; };
    // The driver ANDs the cell with the screen mask, then XORs it with the cursor mask. With both
    // arguments zero, a cell 0x1741 stays 0x1741 after the AND and becomes 0x6041: the character
    // is kept and the colours are inverted. With attribute 0x70 alone it becomes 0x7041.
    const Case cases[] = {{0xDB, 0x1E, 0x0000, 0x1EDB}, {'*', 0, 0x0000, 0x772A},
                          {0, 0x70, 0x00FF, 0x7000}, {0, 0, 0x77FF, 0x7700}};
    ASSERT_EQ(m_reset(), 1);
    m_show();
    for (const Case& c : cases) {
        m_set_text_cursor(c.ch, c.attr);
        EXPECT_EQ(pc::mouse_text_pointer().screen_mask, c.screen) << c.ch << "," << c.attr;
        EXPECT_EQ(pc::mouse_text_pointer().cursor_mask, c.cursor) << c.ch << "," << c.attr;
    }
    EXPECT_TRUE(pc::mouse_pointer_visible()) << "shown again after the change";
}

TEST_F(Mouse, WithoutDriverOnlyTheFlagsChange) {
    m_show();
    EXPECT_EQ(mouse.pointer_shown, 1);
    EXPECT_FALSE(pc::mouse_pointer_visible());
}

TEST_F(Mouse, StackOverAndUnderflowStop) {
    for (int i = 0; i < MAX_AREA_LEVELS; ++i) m_push_areas();
    const char* over = "Interner Fehler: Zuviele Mauskoordinaten-Ebenen!";
    const char* under = "Interner Fehler: Mauskoordinaten-Ebenen_Unterlauf!";
    struct Case { void (*act)(); const char* text; };
    // The order matters: the stack is full for the push, and the SetUp at the end of the loop body
    // empties it, so that the pop then finds nothing to restore.
    for (const Case& c : {Case{m_push_areas, over}, Case{m_pop_areas, under}}) {
        try {
            c.act();
            ADD_FAILURE() << c.text;
        } catch (const pc::ProgramExit& e) {
            EXPECT_EQ(e.code, -1);
        }
        // Written on row 24; the line end after it scrolled it to row 23.
        EXPECT_EQ(row_text(23, 0, static_cast<int>(std::string(c.text).size())), c.text);
        EXPECT_EQ(pc::last_fatal_text(), c.text);
        SetUp();
    }
}

TEST_F(Mouse, ClickSpeedDialogSetsTheDoubleClickWindow) {
    scr_init();
    struct Case { std::vector<uint16_t> keys; int32_t want; };
    const Case cases[] = {{{0x1F73}, 150},          // s: sehr niedrig
                          {{0x326D}, 250},          // m: mittel
                          {{0x1E61, KEY_ENTER}, 150},  // a is no hot letter
                          {{0x2267}, 350},          // g: ganz hoch
                          {{KEY_ESC}, 100}};
    for (const Case& c : cases) {
        // The setting carries over between cases. It is 350 when the Esc case starts, so the 100
        // expected there is set by Esc and is not an old value left alone.
        for (uint16_t key : c.keys) key_later(key);
        m_click_speed_dialog();
        EXPECT_EQ(mouse.dbl_click_ms, c.want) << std::hex << c.keys[0];
    }
}

}  // namespace
}  // namespace tk
