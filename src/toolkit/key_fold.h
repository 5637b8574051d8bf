// Folds the grey block's and the keypad's forms of a key into the key's plain word, so a
// dialog asks for one word per key; key_word itself stays as the keyboard gave it.
#pragma once

#include <cstdint>

namespace tk {

// Grey keys (low byte 0xE0) become their plain word with low byte 0, keypad Enter
// (0xE00D, with Ctrl 0xE00A) the main Enter; every other word comes back unchanged.
uint16_t key_fold(uint16_t word);

}  // namespace tk
