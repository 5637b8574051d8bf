/*
 * Checks the lookups that turn key names and typed characters into BIOS words with their shift
 * byte, and the conversion between CP437 and UTF-8. The two key tests walk tables of expected
 * values and print the failing row's name or character. A lookup without a result gives an empty
 * value, so each row asserts success before it reads the word.
 */
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/german_keys.h"
#include "platform/key_names.h"
#include "platform/pc.h"

namespace {

// Modifiers add up in the shift byte while one of them picks the word: Shift-Ctrl-F1 has 0x02 |
// 0x04 = 0x06 but the word of Ctrl-F1. Case does not matter in alt-y, and a hexadecimal word is
// taken as it stands.
TEST(KeyNames, BiosWordsOfAGermanKeyboard) {
    struct Case {
        const char* name;
        uint16_t word;
        uint8_t shift;
    };
    const Case cases[] = {
        {"Enter", 0x1C0D, 0},        {"Esc", 0x011B, 0},          {"Tab", 0x0F09, 0},
        {"Shift-Tab", 0x0F00, 0x02}, {"Space", 0x3920, 0},        {"Backspace", 0x0E08, 0},
        {"F1", 0x3B00, 0},           {"F10", 0x4400, 0},          {"Shift-F2", 0x5500, 0x02},
        {"Ctrl-F1", 0x5E00, 0x04},   {"Alt-F10", 0x7100, 0x08},   {"Up", 0x4800, 0},
        {"Grey-Left", 0x4BE0, 0},    {"KP-Enter", 0xE00D, 0},     {"Ctrl-Left", 0x7300, 0x04},
        {"Ctrl-Y", 0x2C19, 0x04},    {"Ctrl-Z", 0x151A, 0x04},    {"Ctrl-T", 0x1414, 0x04},
        {"Alt-D", 0x2000, 0x08},     {"alt-y", 0x2C00, 0x08},     {"Alt-1", 0x7800, 0x08},
        {"Shift-a", 0x1E41, 0x02},   {"Ctrl-Break", 0x0000, 0x04}, {"0x1c0d", 0x1C0D, 0},
        {"Shift-Ctrl-F1", 0x5E00, 0x06},
    };
    for (const Case& c : cases) {
        const auto k = pc::key_by_name(c.name);
        ASSERT_TRUE(k) << c.name;
        EXPECT_EQ(k->word, c.word) << c.name;
        EXPECT_EQ(k->shift, c.shift) << c.name;
    }
    // Refused are trailing letters, function key 0, a modifier without a key, Break without Ctrl
    // and a number above 16 bits.
    for (const char* bad : {"", "Enterr", "F11x", "F0", "Alt-Up", "Break", "0x10000", "Ctrl-"})
        EXPECT_FALSE(pc::key_by_name(bad)) << bad;
}

TEST(GermanKeys, TypedCharactersWithTheirScanCodesAndShift) {
    struct Case {
        const char* text;
        uint16_t word;
        uint8_t shift;
    };
    // The sources' literals are CP437 already.
    const Case cases[] = {
        {"y", 0x2C79, 0},    {"z", 0x157A, 0},    {"Z", 0x155A, 0x02}, {"ä", 0x2884, 0},
        {"Ä", 0x288E, 0x02}, {"ö", 0x2794, 0},    {"Ö", 0x2799, 0x02}, {"ü", 0x1A81, 0},
        {"Ü", 0x1A9A, 0x02}, {"ß", 0x0CE1, 0},    {"?", 0x0C3F, 0x02}, {"-", 0x352D, 0},
        {"_", 0x355F, 0x02}, {"@", 0x1040, 0x0C}, {"\\", 0x0C5C, 0x0C}, {"1", 0x0231, 0},
        {"!", 0x0221, 0x02}, {" ", 0x3920, 0},    {"<", 0x563C, 0},    {"#", 0x2B23, 0},
    };
    for (const Case& c : cases) {
        const std::string b = c.text;
        // Guards the premise of the table: in UTF-8 an umlaut would be two bytes, and b[0] alone
        // would be another character.
        ASSERT_EQ(b.size(), 1u) << c.text;
        const auto k = pc::key_for_char(static_cast<uint8_t>(b[0]));
        ASSERT_TRUE(k) << c.text;
        EXPECT_EQ(k->word, c.word) << c.text;
        EXPECT_EQ(k->shift, c.shift) << c.text;
    }
    EXPECT_FALSE(pc::german_key(0xB3));  // a box character has no key
}

TEST(Cp437, GlyphsAndTextRoundTrip) {
    const std::string all_high = [] {
        std::string s;
        for (int b = 0x20; b < 0x100; ++b) s += static_cast<char>(b);
        return s;
    }();
    // Getting every byte from 0x20 to 0xFF back also proves that no two of them share a character.
    EXPECT_EQ(pc::utf8_to_cp437(pc::cp437_to_utf8(all_high)), all_high);
    auto utf8 = [](const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); };
    EXPECT_EQ(pc::cp437_to_utf8("ÄÖÜß╔═╗"), utf8(u8"ÄÖÜß╔═╗"));
    EXPECT_EQ(pc::cp437_to_utf8("a\r\n"), "a\r\n");
    // The length is given because the text begins with a NUL. Here control codes become pictures,
    // whereas cp437_to_utf8 keeps CR and LF.
    EXPECT_EQ(pc::cp437_glyphs_to_utf8(std::string("\x00\x01\x0D", 3)), " \xE2\x98\xBA\xE2\x99\xAA");
    bool ok = true;
    // The literal is split because a hex escape would swallow the following b as a digit. The euro
    // sign's three bytes give one '?', the cut-off sequence at the end another.
    EXPECT_EQ(pc::utf8_to_cp437("a\xE2\x82\xAC" "b\xC3", '?', &ok), "a?b?");
    EXPECT_FALSE(ok);
}

}  // namespace
