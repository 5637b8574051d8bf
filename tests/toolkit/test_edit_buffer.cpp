/*
 * Tests EditBuffer, a text of fixed width with a cursor, an insert mode and a mark, and key_fold,
 * which maps variants of a key to one code. The editing tests apply a sequence of calls to one
 * buffer, so an expected text depends on the calls before it. Text shorter than the width is
 * filled with blanks, longer text is cut.
 */
#include <gtest/gtest.h>

#include <string>

#include "toolkit/edit_buffer.h"
#include "toolkit/input.h"
#include "toolkit/key_fold.h"

namespace tk {
namespace {

bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

TEST(EditBuffer, KeepsItsWidthThroughEveryChange) {
    EditBuffer b(7, "ab  xyzTOO LONG", false);
    EXPECT_EQ(b.text(), "ab  xyz");
    b.delete_word();  // Ctrl-T at 0: the word goes, the blanks after it stay
    EXPECT_EQ(b.text(), "  xyz  ");
    b.move_to(99);
    EXPECT_EQ(b.pos(), 6);
    b.delete_char();
    b.move_to(3);
    // Backspace at 3 takes the x at 2 and moves there; the rest closes up and a blank comes in at
    // the right, which keeps the 7 columns.
    EXPECT_TRUE(b.backspace());
    EXPECT_EQ(b.text(), "  yz   ");
    EXPECT_EQ(b.pos(), 2);
    b.move_home();
    EXPECT_FALSE(b.backspace());
    b.move_to(3);
    b.clear_to_end();
    EXPECT_EQ(b.text(), "  y    ");
    b.clear();
    EXPECT_TRUE(b.blank());
    EXPECT_EQ(b.pos(), 0);
    EXPECT_EQ(b.width(), 7);
}

TEST(EditBuffer, TypingInsertAndOverwrite) {
    EditBuffer b(4, "ac", true);
    b.move_right();
    EXPECT_TRUE(b.type('b'));
    EXPECT_EQ(b.text(), "abc ");
    EXPECT_TRUE(b.type('x'));
    EXPECT_EQ(b.text(), "abxc");
    // Another insert would push the c out of the last column; the one before pushed out only a
    // blank.
    EXPECT_FALSE(b.type('y')) << "a full text takes nothing in insert mode";
    EXPECT_EQ(b.text(), "abxc");
    b.insert_blank();
    EXPECT_EQ(b.text(), "abxc");
    b.toggle_insert();
    b.move_to(3);
    EXPECT_TRUE(b.type('z'));
    EXPECT_EQ(b.text(), "abxz");
    EXPECT_EQ(b.pos(), 3) << "the cursor stays in the last column";
}

TEST(EditBuffer, EndClearToEndAndResults) {
    EditBuffer b(5, "  ab", false);
    b.move_to(1);
    // The text ends at column 3, so the cursor goes to 4. A full text has no column behind it, and
    // there the cursor stops on the last one.
    b.move_behind_text();
    EXPECT_EQ(b.pos(), 4);
    EXPECT_EQ(b.trimmed(), "ab");
    EXPECT_EQ(b.right_trimmed(), "  ab");
    EditBuffer full(3, "abc", false);
    full.move_behind_text();
    EXPECT_EQ(full.pos(), 2);
    full.clear_to_end();
    EXPECT_EQ(full.text(), "abc") << "nothing is cleared from the last column";
    EditBuffer empty(3, "", false);
    empty.move_to(2);
    empty.move_behind_text();
    EXPECT_EQ(empty.pos(), 2);
    EXPECT_EQ(empty.last_char(), -1);
    EXPECT_EQ(empty.trimmed(), "");
    EXPECT_EQ(empty.right_trimmed(), "");
}

TEST(EditBuffer, WordMoves) {
    struct Case {
        const char* text;
        int from;
        // -1 means no word in that direction. In "a 1 b" from 0, the 1 fails is_letter and the
        // search goes on to the b at 4.
        int right, left;
    } const cases[] = {
        {"abc def", 3, 4, 4},   // on the blank before a word: onto that word
        {"abc def", 5, -1, 4},
        {"abc def", 4, -1, -1},  // the word at 0 is never found
        {"ab cd", 0, 3, -1},
        {"ab cd", 3, -1, -1},
        {"a 1 b", 0, 4, -1},     // digits are no word start here
    };
    for (const Case& c : cases) {
        EditBuffer b(static_cast<int>(std::string(c.text).size()), c.text, false);
        b.move_to(c.from);
        EXPECT_EQ(b.word_right(is_letter), c.right) << c.text << " from " << c.from;
        EXPECT_EQ(b.word_left(is_letter), c.left) << c.text << " from " << c.from;
    }
}

TEST(EditBuffer, Marking) {
    EditBuffer b(10, "one two", false);
    b.mark_end();
    EXPECT_FALSE(b.marked()) << "an end without a start does nothing";
    b.move_to(4);
    b.mark_start();
    // Until an end is set, the mark runs to the last column, 9; marked_text drops the blanks
    // behind "two".
    EXPECT_EQ(b.mark_to(), 9);
    EXPECT_EQ(b.marked_text(), "two");
    b.move_to(6);
    // The end column is not part of the mark: 4 to 6 covers columns 4 and 5.
    b.mark_end();
    EXPECT_EQ(b.marked_text(), "tw");
    b.move_to(2);
    b.mark_end();
    EXPECT_EQ(b.marked_text(), "") << "an end before the start marks nothing";
    b.clear_mark();
    EXPECT_FALSE(b.marked());
}

// Words that are no variant must come back unchanged. In 0xE00A the high byte E0 gives way to 1C,
// while 0x00E0 has E0 in its low byte and 0 above it, and stays.
TEST(KeyFold, GreyAndKeypadFormsBecomeThePlainKey) {
    const struct {
        uint16_t word, folded;
    } cases[] = {
        {KEY_LEFT_GREY, KEY_LEFT},
        {KEY_CTRL_RIGHT_GREY, KEY_CTRL_RIGHT},
        {KEY_DEL_GREY, KEY_DEL},
        {KEY_PAD_ENTER, KEY_ENTER},
        {0xE00A, 0x1C0A},      // Ctrl with keypad Enter
        {KEY_LEFT, KEY_LEFT},
        {0x00E0, 0x00E0},      // a character typed with Alt on the keypad
        {0x1E61, 0x1E61},
        {KEY_BREAK, KEY_BREAK},
        {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(key_fold(c.word), c.folded) << std::hex << c.word;
}

}  // namespace
}  // namespace tk
