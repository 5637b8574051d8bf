#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "platform/key_table.h"
#include "platform/pc.h"

namespace {

using pc::Key;
constexpr uint8_t S = pc::SHIFT_LEFT, C = pc::SHIFT_CTRL, A = pc::SHIFT_ALT;

std::string hex(std::optional<pc::KeyStroke> k) {
    if (!k) return "none";
    char text[16];
    std::snprintf(text, sizeof text, "%04X/%02X", k->word, k->shift);
    return text;
}

struct KeyCase {
    Key key;
    uint8_t mods;
    const char* expected;  // word/shift byte, or "none"
};

TEST(KeyTable, KeysGiveTheBiosWords) {
    const KeyCase cases[] = {
        {Key::esc, 0, "011B/00"},        {Key::enter, 0, "1C0D/00"},
        {Key::kp_enter, 0, "E00D/00"},   {Key::enter, C, "1C0A/04"},
        {Key::tab, 0, "0F09/00"},        {Key::tab, S, "0F00/02"},
        {Key::backspace, 0, "0E08/00"},  {Key::space, C, "3920/04"},
        {Key::f1, 0, "3B00/00"},         {Key::f2, S, "5500/02"},
        {Key::f10, A, "7100/08"},        {Key::f12, C, "8A00/04"},
        {Key::up, 0, "48E0/00"},         {Key::down, S, "50E0/02"},
        {Key::home, C, "77E0/04"},       {Key::end, C, "75E0/04"},
        {Key::pgup, C, "84E0/04"},       {Key::pgdn, C, "76E0/04"},
        {Key::left, C, "73E0/04"},       {Key::right, C, "74E0/04"},
        {Key::del, A, "A300/08"},        {Key::kp_up, 0, "4800/00"},
        {Key::kp_up, S, "4838/02"},      {Key::kp_8, 0, "4838/00"},
        {Key::kp_8, S, "4800/02"},       {Key::kp_0, 0, "5230/00"},
        {Key::kp_decimal, 0, "532C/00"}, {Key::kp_del, 0, "5300/00"},
        {Key::kp_5, A, "none"},          {Key::kp_slash, 0, "E02F/00"},
        {Key::pause, 0, "none"},         {Key::pause, C, "0000/04"},
        // Alt wins over Ctrl, Ctrl over Shift; the shift byte keeps them all.
        {Key::up, S | C, "8DE0/06"},     {Key::f1, C | A, "6800/0C"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(hex(pc::key_stroke(c.key, c.mods)), c.expected)
            << "key " << static_cast<int>(c.key) << " mods " << int(c.mods);
}

struct CharCase {
    const char* ch;  // one CP437 character
    uint8_t mods;
    const char* expected;
};

TEST(KeyTable, CharactersGiveTheGermanScanCodes) {
    const CharCase cases[] = {
        {"a", 0, "1E61/00"}, {"A", 0, "1E41/02"}, {"y", 0, "2C79/00"}, {"z", 0, "157A/00"},
        {"ä", 0, "2884/00"}, {"Ö", 0, "2799/02"}, {"ü", 0, "1A81/00"}, {"ß", 0, "0CE1/00"},
        {"@", 0, "1040/0C"}, {" ", 0, "3920/00"}, {"1", 0, "0231/00"}, {"\r", 0, "1C0D/00"},
        // Ctrl-letters by their German keys; Ctrl with other keys as the BIOS gives it.
        {"y", C, "2C19/04"}, {"z", C, "151A/04"}, {"c", C, "2E03/04"}, {"T", C, "1414/06"},
        {"+", C, "1B1D/04"}, {"ä", C, "none"},
        // Alt-letters have low byte 0; the top row has Alt codes of its own.
        {"o", A, "1800/08"}, {"O", A, "1800/0A"}, {"1", A, "7800/08"}, {"8", A, "7F00/08"},
        {"ß", A, "8200/08"}, {"ö", A, "2700/08"}, {"\t", A, "A500/08"},
        // Y and Z trade places with the US layout.
        {"y", A, "2C00/08"}, {"z", A, "1500/08"},
        // Not on the German keyboard: as an Alt-keypad entry gives it.
        {"é", 0, "0082/00"}, {"é", A, "none"},
    };
    for (const CharCase& c : cases)
        EXPECT_EQ(hex(pc::char_stroke(static_cast<uint8_t>(c.ch[0]), c.mods)), c.expected)
            << "char " << std::hex << int(static_cast<uint8_t>(c.ch[0])) << " mods " << int(c.mods);
}

}  // namespace
