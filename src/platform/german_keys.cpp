/*
 * Answers which key, with which shift state, types a given CP437 character on a German keyboard.
 * The rows list each key with the characters it gives; build() turns them around into a table
 * indexed by character. That table is made once, on the first lookup, and only read afterwards.
 * Both lookup functions go through it and return nothing for a character that no row supplies.
 */
#include "platform/german_keys.h"

#include <array>

#include "platform/pc.h"

namespace pc {
namespace {

// An empty text means no character for that shift state, and build() skips it.
struct Row {
    uint8_t scan;
    const char* plain;  // character without shift (or "" when the key has none we use)
    const char* shifted;
    const char* altgr;
};

// The main block of the German layout; each text holds one CP437 character.
constexpr Row kRows[] = {
    {0x29, "^", "°", ""},   {0x02, "1", "!", ""},   {0x03, "2", "\"", "²"},
    {0x04, "3", "\x15", ""},   {0x05, "4", "$", ""},   {0x06, "5", "%", ""},
    {0x07, "6", "&", ""},   {0x08, "7", "/", "{"},  {0x09, "8", "(", "["},
    {0x0A, "9", ")", "]"},  {0x0B, "0", "=", "}"},  {0x0C, "ß", "?", "\\"},
    {0x10, "q", "Q", "@"},  {0x11, "w", "W", ""},   {0x12, "e", "E", ""},
    {0x13, "r", "R", ""},   {0x14, "t", "T", ""},   {0x15, "z", "Z", ""},
    {0x16, "u", "U", ""},   {0x17, "i", "I", ""},   {0x18, "o", "O", ""},
    {0x19, "p", "P", ""},   {0x1A, "ü", "Ü", ""},   {0x1B, "+", "*", "~"},
    {0x1E, "a", "A", ""},   {0x1F, "s", "S", ""},   {0x20, "d", "D", ""},
    {0x21, "f", "F", ""},   {0x22, "g", "G", ""},   {0x23, "h", "H", ""},
    {0x24, "j", "J", ""},   {0x25, "k", "K", ""},   {0x26, "l", "L", ""},
    {0x27, "ö", "Ö", ""},   {0x28, "ä", "Ä", ""},   {0x2B, "#", "'", ""},
    {0x56, "<", ">", "|"},  {0x2C, "y", "Y", ""},   {0x2D, "x", "X", ""},
    {0x2E, "c", "C", ""},   {0x2F, "v", "V", ""},   {0x30, "b", "B", ""},
    {0x31, "n", "N", ""},   {0x32, "m", "M", "µ"},  {0x33, ",", ";", ""},
    {0x34, ".", ":", ""},   {0x35, "-", "_", ""},   {0x39, " ", "", ""},
    {0x1C, "\r", "", ""},   {0x0F, "\t", "", ""},   {0x0E, "\b", "", ""},
    {0x01, "\x1B", "", ""},
};

using Table = std::array<std::optional<GermanKey>, 256>;

Table build() {
    Table t{};
    auto put = [&](const char* text, uint8_t scan, uint8_t shift) {
        if (text[0] != '\0') t[static_cast<uint8_t>(text[0])] = GermanKey{scan, shift};
    };
    for (const Row& r : kRows) {
        put(r.plain, r.scan, 0);
        put(r.shifted, r.scan, SHIFT_LEFT);
        // AltGr is expressed as Ctrl and Alt held together.
        put(r.altgr, r.scan, SHIFT_CTRL | SHIFT_ALT);
    }
    return t;
}

const Table& table() {
    static const Table t = build();
    return t;
}

}  // namespace

std::optional<GermanKey> german_key(uint8_t cp437) { return table()[cp437]; }

// Scan code in the high byte, character in the low byte: 'a' (0x61) on key 0x1E gives 0x1E61. The
// shift state is not part of the word, but 'A' still differs through its character, 0x1E41.
std::optional<uint16_t> german_key_word(uint8_t cp437) {
    const auto k = german_key(cp437);
    if (!k) return std::nullopt;
    return static_cast<uint16_t>(k->scan << 8 | cp437);
}

}  // namespace pc
