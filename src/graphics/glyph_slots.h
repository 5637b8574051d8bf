// The characters of the glyph slots of a font, in slot order (code page 437). The font-file
// generator renders them in this order and g_glyph_of looks characters up in it.
#pragma once

#include <string_view>

namespace gr {

inline constexpr std::string_view glyph_slots =
    " !/0123456789<>ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyzÄäÖöÜüß";
static_assert(glyph_slots.size() == 75);

}  // namespace gr
