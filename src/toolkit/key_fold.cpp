#include "toolkit/key_fold.h"

namespace tk {

namespace {

constexpr uint16_t KEYPAD_PREFIX = 0xE0;
constexpr uint16_t ENTER_SCAN = 0x1C;

}  // namespace

uint16_t key_fold(uint16_t word) {
    const uint16_t scan = word >> 8;
    const uint16_t low = word & 0xFF;
    if (scan == KEYPAD_PREFIX && (low == '\r' || low == '\n')) return (ENTER_SCAN << 8) | low;
    // Scan 0 with 0xE0 is a character typed on the keypad with Alt, not a grey key.
    if (low == KEYPAD_PREFIX && scan != 0) return scan << 8;
    return word;
}

}  // namespace tk
