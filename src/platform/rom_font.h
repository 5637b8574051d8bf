// The adapter's 8 x 16 character set in code page 437, one byte per pixel row, the most
// significant bit leftmost. Generated at build time.
#pragma once

#include <cstdint>

namespace pc {

extern const uint8_t rom_font[256][16];

}  // namespace pc
