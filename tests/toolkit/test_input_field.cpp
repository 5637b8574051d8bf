#include <cstring>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "toolkit/input_field.h"

namespace tk {
namespace {

constexpr int ROW = 5, COL = 10, ATTR = 0x1F;

class InputField : public DialogTest {
protected:
    struct Edit {
        std::string result;
        uint16_t key_word = 0;
        std::string field;  // the cells of the field afterwards
        int pos = -1;       // the cursor's place in the field when the last key came
    };
    static Edit edit(const char* initial, int len, int mode, char kind,
                     const std::vector<uint16_t>& exit_keys = {}) {
        // The screen and the cursor are read after the field has returned. That works because the
        // field leaves its cells in place and hides the cursor without moving it.
        Edit e;
        const th::Run r = run([&] { e.result = inp_field(ROW, COL, len, initial, kind, ATTR, mode, exit_keys); });
        EXPECT_FALSE(r.exited) << r.message;
        e.key_word = input.key_word;
        e.field = Page::now().text(ROW, COL, len);
        e.pos = th::cursor().col - COL;
        return e;
    }
};

struct EditCase {
    const char* what;
    const char* initial;
    int len;
    int mode;
    char kind;
    // An entry starting with a quote is typed as text, one starting with 0x is sent as a raw key
    // word, and the others name a key.
    std::initializer_list<std::string_view> keys;
    const char* result;
    const char* field;
    int pos;
};

TEST_F(InputField, EditingKeys) {
    // Mode 0 starts in overwrite, 1 in insert, and 2 overwrites with Ins switched off. In "last
    // position keeps the cursor" a, b and c fill three cells and d replaces c, giving "abd" with
    // the cursor still on 2. In "number kind" the letters are dropped without moving the cursor,
    // so five accepted characters leave it on 5. Ctrl-T removes only the word and keeps the blanks
    // behind it, which the result then loses by trimming.
    const EditCase cases[] = {
        {"taken as given", "abc", 10, 1, 's', {"Enter"}, "abc", "abc       ", 0},
        {"trimmed", "  abc  ", 10, 1, 's', {"Enter"}, "abc", "  abc     ", 0},
        {"initial cut to the field", "abcdefgh", 5, 1, 's', {"Enter"}, "abcde", "abcde", 0},
        {"Esc after typing", "abc", 10, 1, 's', {"'x", "Esc"}, "", "xabc      ", 1},
        {"number kind", "", 10, 0, 'i', {"'a1-b2 .x", "Enter"}, "1-2 .", "1-2 .     ", 5},
        {"date kind", "", 8, 0, 'd', {"'1-.1.90", "Enter"}, "1.1.90", "1.1.90  ", 6},
        {"letters kind", "", 6, 0, 'a', {"'Öl3ß!", "Enter"}, "Ölß", "Ölß   ", 3},
        {"overwrite", "abc", 10, 0, 's', {"'x", "Enter"}, "xbc", "xbc       ", 1},
        {"insert in the middle", "ac", 10, 1, 's', {"Right", "'b", "Enter"}, "abc", "abc       ", 2},
        {"last position keeps the cursor", "", 3, 0, 's', {"'abcd", "Enter"}, "abd", "abd", 2},
        {"Ctrl-Break types nothing", "", 5, 0, 's', {"0x0000", "Enter"}, "", "     ", 0},
        {"Home", "abc", 8, 0, 's', {"End", "Home", "Enter"}, "abc", "abc     ", 0},
        {"End on the last character", "abc", 8, 0, 's', {"End", "Enter"}, "abc", "abc     ", 2},
        {"End after a lone first character", "a", 8, 0, 's', {"End", "Enter"}, "a", "a       ", 1},
        {"End in a field of one", "a", 1, 0, 's', {"End", "'b", "Enter"}, "b", "b", 0},
        {"End on blanks", "", 8, 0, 's', {"Right", "End", "Enter"}, "", "        ", 1},
        {"Left stops at 0", "abc", 8, 0, 's', {"Left", "Enter"}, "abc", "abc     ", 0},
        {"Right stops at the end", "abc", 3, 0, 's', {"Right", "Right", "0x4DE0", "Enter"}, "abc",
         "abc", 2},
        {"Ctrl-Left from a blank", "abc def", 7, 0, 's',
         {"Right", "Right", "Right", "Ctrl-Left", "Enter"}, "abc def", "abc def", 4},
        {"Ctrl-Left inside a word", "abc def", 7, 0, 's', {"End", "Left", "Ctrl-Left", "Enter"},
         "abc def", "abc def", 4},
        {"Ctrl-Left from a word start", "abc def", 7, 0, 's',
         {"Right", "Right", "Right", "Right", "0x73E0", "Enter"}, "abc def", "abc def", 0},
        {"Ctrl-Right", "ab cd ef", 8, 0, 's', {"Ctrl-Right", "Ctrl-Right", "0x74E0", "Enter"},
         "ab cd ef", "ab cd ef", 6},
        {"Del", "abcd", 6, 0, 's', {"Right", "Del", "Enter"}, "acd", "acd   ", 1},
        {"Backspace", "abcd", 6, 0, 's', {"Right", "Right", "Backspace", "Enter"}, "acd", "acd   ",
         1},
        {"Backspace at the start", "abcd", 6, 0, 's', {"Backspace", "Enter"}, "abcd", "abcd  ", 0},
        {"Ctrl-Y", "abc", 6, 0, 's', {"Right", "Ctrl-Y", "Enter"}, "", "      ", 0},
        {"Ctrl-T deletes the word", "ab  xyz", 7, 0, 's', {"Ctrl-T", "Enter"}, "xyz", "  xyz  ", 0},
        {"Ctrl-T on a blank", "ab  xyz", 7, 0, 's', {"Right", "Right", "Ctrl-T", "Enter"},
         "ab  xyz", "ab  xyz", 2},
        {"Ctrl-Q Y", "abcdef", 8, 0, 's', {"Right", "Right", "Ctrl-Q", "'y", "Enter"}, "ab",
         "ab      ", 2},
        {"Ctrl-Q other key", "abcdef", 8, 0, 's', {"Ctrl-Q", "'x", "Enter"}, "abcdef", "abcdef  ",
         0},
        {"Ctrl-Q Y at the last position", "abc", 3, 0, 's', {"End", "Ctrl-Q", "'Y", "Enter"},
         "abc", "abc", 2},
        {"Ins from insert", "abc", 6, 1, 's', {"Ins", "'x", "Enter"}, "xbc", "xbc   ", 1},
        {"Ins from overwrite", "abc", 6, 0, 's', {"Ins", "'x", "Enter"}, "xabc", "xabc  ", 1},
        {"Ins locked", "abc", 6, 2, 's', {"Ins", "'x", "Enter"}, "xbc", "xbc   ", 1},
        {"keypad Enter", "abc", 6, 0, 's', {"0xE00D"}, "abc", "abc   ", 0},
    };
    for (const EditCase& c : cases) {
        // Gives each case a new screen and cursor, so nothing typed in the case before is left in
        // the field. The keys are queued after it.
        SetUp();
        script(c.keys);
        const Edit e = edit(c.initial, c.len, c.mode, c.kind);
        EXPECT_EQ(e.result, c.result) << c.what;
        EXPECT_EQ(e.field, c.field) << c.what;
        EXPECT_EQ(e.pos, c.pos) << c.what;
    }
}

// The flush before every key drops only what was typed while the program was busy: keys that
// reach it together while it waits (one read of the terminal) are all typed, in order.
TEST_F(InputField, KeysArrivingTogetherAreAllTypedTypeaheadIsNot) {
    th::type_at_once("Müller");
    th::key("Enter");
    EXPECT_EQ(edit("", 20, 1, 's').result, "Müller");
    th::type_at_once("ab");
    th::typeahead("x");  // typed while the field was drawing the b
    th::type("c");
    th::key("Enter");
    EXPECT_EQ(edit("", 20, 1, 's').result, "abc");
}

TEST_F(InputField, EndingKeysAreLeftInKeyWord) {
    script({"Esc"});
    EXPECT_EQ(edit("abc", 6, 0, 's').key_word, KEY_ESC);
    script({"0xE00D"});
    EXPECT_EQ(edit("abc", 6, 0, 's').key_word, KEY_PAD_ENTER);
    // The grey cursor keys send words of their own, so a caller who wants both kinds to leave the
    // field has to list both.
    const std::vector<uint16_t> up_down = {KEY_UP, KEY_UP_GREY, KEY_DOWN, KEY_DOWN_GREY};
    script({"'x", "Down"});
    const Edit down = edit(" abc", 6, 0, 's', up_down);
    // The x overwrites the leading blank. Leaving by an exit key returns the text as Enter does,
    // not the empty result of Esc.
    EXPECT_EQ(down.result, "xabc");
    EXPECT_EQ(down.key_word, KEY_DOWN);
    script({"0x48E0"});
    EXPECT_EQ(edit("abc", 6, 0, 's', up_down).key_word, KEY_UP_GREY);
}

TEST_F(InputField, FullFieldInInsertModeRings) {
    script({"'x", "Enter"});
    // The beeps are compared with the count before the edit, so earlier ones do not matter.
    const long beeps = th::beeps();
    const Edit e = edit("abcdefghij", 10, 1, 's');
    // With no room left the key is refused; the last character is not pushed out to make space.
    EXPECT_EQ(e.field, "abcdefghij");
    EXPECT_EQ(e.pos, 0);
    EXPECT_EQ(th::beeps(), beeps + 1);
}

TEST_F(InputField, TypedKeyShowsAtTheNextWaitWithTheCursorBehindIt) {
    Page seen;
    uint16_t shape = 0;
    script({"'x"});
    // Queued between the x and the remaining keys, so it sees the field while it waits with one
    // character typed, before Ins changes the cursor.
    pc::headless::snapshot([&] {
        seen = Page::now();
        shape = pc::cursor_shape();
    });
    script({"Ins", "Enter"});
    edit("", 6, 1, 's');
    EXPECT_EQ(seen.text(ROW, COL, 6), "x     ");
    EXPECT_EQ(seen.attr(ROW, COL), ATTR);
    EXPECT_EQ(shape, 0x0507);  // insert mode: the normal cursor
    EXPECT_EQ(th::cursor().col, COL + 1);
    EXPECT_EQ(pc::cursor_shape(), 0x2000);  // hidden once the field returns
}

TEST_F(InputField, DateIsCheckedWhenChanged) {
    // A blank date is refused: the box, then editing goes on at the start of the field.
    Page box;
    // Moving right first takes the cursor off the start, so the return to the start after the box
    // is a real move.
    script({"Right", "Enter"});
    snapshot(box);
    // The q answers the box and is used up by it; the date is typed only after that.
    script({"'q", "'1.1.90", "Enter"});
    const Edit fixed = edit("", 8, 0, 'd');
    EXPECT_EQ(box.text(14, 29, 21), " Fehlerhaftes Datum! ");
    EXPECT_EQ(fixed.result, "1.1.90");
    EXPECT_EQ(fixed.key_word, KEY_ENTER);

    // Changed, a date is checked; the box's key does not end the field.
    script({"'31.13", "Enter", "'q", "Esc"});
    const Edit refused = edit("01.01.90", 8, 0, 'd');
    // The five typed characters replace "01.01" and leave ".90" standing. Month 13 is refused, and
    // the refused text stays in the field for correction.
    EXPECT_EQ(refused.field, "31.13.90");
    EXPECT_EQ(refused.pos, 0);
    EXPECT_EQ(refused.key_word, KEY_ESC);

    // Left as given, a full field is taken unchecked (no box waits for a key).
    script({"Enter"});
    EXPECT_EQ(edit("00.00.0000", 10, 0, 'd').result, "00.00.0000");
}

TEST_F(InputField, FieldIsKeptOnTheScreen) {
    // Past the right edge the field is cut there; nothing is written beyond the row.
    script({"'abcdefgh", "Enter"});
    std::string result;
    // From column 75 only five of the ten cells lie on the screen. Once they are full, each
    // further letter replaces the last one, so e, f and g give way to h.
    run([&] { result = inp_field(ROW, 75, 10, "", INPUT_TEXT, ATTR, 0); });
    EXPECT_EQ(result, "abcdh");
    // A write past column 79 would run on into the start of the next row, so that is where one
    // would show.
    EXPECT_EQ(Page::now().text(ROW + 1, 0, 3), "   ");
    // Zero dropped writes means the field shortened itself and did not leave it to the platform to
    // discard cells.
    EXPECT_EQ(pc::dropped_cell_writes(), 0);
    // A field without a cell on the screen is not edited: cancelled at once.
    for (const int len : {0, -3}) {
        // No key is queued for these calls, so the field has to return without waiting for one.
        run([&] { result = inp_field(ROW, COL, len, "abc", INPUT_TEXT, ATTR, 1); });
        EXPECT_EQ(result, "");
        EXPECT_EQ(input.key_word, KEY_ESC);
    }
}

TEST(DateCheck, Table) {
    // The day is checked only against 31 whatever the month, so 31.02.1999 passes. The date of all
    // zeros passes too, although a zero day with a real month does not. Four-digit years start at
    // 1900, and blanks around the date do no harm.
    const char* valid[] = {"1.1.90", "31.02.1999", "00.00.0000", " 1.1.90 ", "01.12.1900", "1.1.99",
                           "12.5.2026"};
    // Each entry breaks a different rule, among them a two-digit year of 00, a missing part, a
    // point too many, and a day or year with too many digits.
    const char* invalid[] = {"1.1.00",  "1.13.90", "1.1.1899", "1.1",      "",    "0.1.90",
                             "32.1.90", "1.1.90.", "123.1.90", "1.1.19999", "abc", "1190"};
    for (const char* date : valid) {
        char buf[16];
        // The check trims its argument in place, so it gets a writable copy and not the literal.
        // The longest date has 10 characters and fits the 16 bytes with its closing null.
        std::strcpy(buf, date);
        EXPECT_EQ(txt_check_date(buf), 1) << date;
    }
    for (const char* date : invalid) {
        char buf[16];
        std::strcpy(buf, date);
        EXPECT_EQ(txt_check_date(buf), 0) << date;
    }
    char padded[] = "  1.1.90  ";
    txt_check_date(padded);
    // The blanks are gone from the caller's own buffer, so anyone who needs the original spelling
    // must keep a copy.
    EXPECT_STREQ(padded, "1.1.90");
}

TEST(CharFilter, ByKind) {
    struct Case {
        char kind;
        const char* allowed;
        const char* refused;
    };
    // Blank and point are accepted for all the kinds listed here, and an unknown kind such as 'x'
    // accepts nothing else from its row. The minus belongs to numbers and not to dates.
    const Case cases[] = {
        {'s', " .aZ9-\xE1\xFF\x20", "\x1F\x0D"},
        {'i', " .0189-", "aZ+\x84"},
        {'a', " .aZ\x84\x94\x81\x8E\x99\x9A\xE1", "09-\x82"},
        {'d', " .0189", "-a/"},
        {'x', " .", "a0-"},
    };
    for (const Case& c : cases) {
        // The cast keeps bytes above 0x7F positive; where char is signed they would reach the
        // filter as negative numbers.
        for (const char* p = c.allowed; *p; ++p)
            EXPECT_EQ(inp_char_allowed(static_cast<unsigned char>(*p), c.kind), 1) << c.kind << *p;
        for (const char* p = c.refused; *p; ++p)
            EXPECT_EQ(inp_char_allowed(static_cast<unsigned char>(*p), c.kind), 0) << c.kind << *p;
    }
}

}  // namespace
}  // namespace tk
