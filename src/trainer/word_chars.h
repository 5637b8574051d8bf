// What the trainer's word reader takes as a word: letters, the umlauts and ß of code page 437,
// the part mark and the inner blank. Shared with the tool that writes the shipped lists.
#pragma once

#include <cstdint>

namespace tr {

constexpr int MAX_WORD_CHARS = 27;  // a 28th character refuses the word
constexpr int MAX_WORD_PARTS = 8;
constexpr char PART_MARK = '_';
constexpr char INNER_BLANK = '~';   // stored as a blank

constexpr bool is_word_char(uint8_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    switch (c) {
        case 0x8E: case 0x84:  // Ä ä
        case 0x99: case 0x94:  // Ö ö
        case 0x9A: case 0x81:  // Ü ü
        case 0xE1:             // ß
        case PART_MARK:
        case INNER_BLANK:
            return true;
        default:
            return false;
    }
}

}  // namespace tr
