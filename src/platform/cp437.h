// Code page 437 and Unicode: the one table that every back end and the test harness use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// The glyph the screen shows for a CP437 byte (0x00 shows as a blank, 0x01..0x1F and 0x7F as
// the PC's symbols).
char32_t cp437_glyph(uint8_t byte);
// The CP437 byte of a code point, taking both the glyphs and the plain control characters;
// -1 when code page 437 has no such character.
int cp437_from_unicode(char32_t cp);

// Text conversion (file names, messages): bytes below 0x20 and 0x7F stay control characters.
std::string cp437_to_utf8(std::string_view cp437);
// Screen conversion: every byte as its glyph.
std::string cp437_glyphs_to_utf8(std::string_view cp437);
// UTF-8 to CP437; a character without a CP437 form (or a broken sequence) becomes `missing`.
// `ok`, when given, is set to false in that case.
std::string utf8_to_cp437(std::string_view utf8, char missing = '?', bool* ok = nullptr);

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t cp);
// Decodes one UTF-8 character at pos (advancing it); U+FFFD for a broken sequence.
char32_t next_utf8(std::string_view s, std::size_t& pos);

}  // namespace pc
