// The German PC keyboard: which key (scan code) and which shift state type a CP437 character.
#pragma once

#include <cstdint>
#include <optional>

namespace pc {

struct GermanKey {
    uint8_t scan;   // BIOS scan code of the key
    uint8_t shift;  // shift status byte needed: 0, SHIFT_LEFT, or SHIFT_CTRL | SHIFT_ALT (AltGr)
};

// The key for a printable CP437 character (also Enter for '\r', Tab, Backspace, Esc);
// nothing when the German keyboard cannot type it.
std::optional<GermanKey> german_key(uint8_t cp437);
// The BIOS key word the character gives: scan << 8 | character.
std::optional<uint16_t> german_key_word(uint8_t cp437);

}  // namespace pc
