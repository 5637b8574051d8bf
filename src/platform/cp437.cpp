/*
 * Translates between single bytes and Unicode code points through one constant table of 256
 * glyphs. Byte to glyph is a plain index, while the reverse is a search that treats ASCII and a
 * few look-alike characters separately. The string converters are loops over these
 * single-character steps, with the UTF-8 encoder and decoder at the Unicode end. Nothing here
 * keeps state between calls, so they can come in any order.
 */
#include "platform/cp437.h"

#include <array>

namespace pc {
namespace {

// The index is the byte value, so the order of the entries is the mapping itself: entry 0x82 is
// 'é'. Entries 0x00 and 0x20 are both a blank, and 0xFF is the no-break space, which stays
// distinct from them.
constexpr std::array<char32_t, 256> kGlyphs = {
    U' ',    U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►',    U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    U' ',    U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0',    U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@',    U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P',    U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`',    U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p',    U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    U'Ç',    U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É',    U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á',    U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░',    U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└',    U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨',    U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α',    U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡',    U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

}  // namespace

char32_t cp437_glyph(uint8_t byte) { return kGlyphs[byte]; }

// For example, 'é' (U+00E9) is no ASCII character and is found at 0x82, while U+266A is found only
// in the second search, at 0x0D.
int cp437_from_unicode(char32_t cp) {
    // ASCII maps to itself, control characters and 0x7F included, so a space gives 0x20 and not
    // the blank at entry 0.
    if (cp < 0x80) return static_cast<int>(cp);
    for (int b = 0x80; b < 256; ++b)
        if (kGlyphs[b] == cp) return b;
    for (int b = 1; b < 0x20; ++b)
        if (kGlyphs[b] == cp) return b;
    if (cp == U'⌂') return 0x7F;
    // Look-alikes that keyboards and editors produce for the same letters.
    if (cp == U'β') return 0xE1;
    if (cp == U'Ω') return 0xEA;
    // The summation sign shares the byte of the Greek capital sigma, so converting back yields the
    // letter, not the sign.
    if (cp == U'∑') return 0xE4;
    if (cp == U'∈') return 0xEE;
    return -1;
}

// The lead byte tells the length and each later byte carries six bits. U+2502 takes the three-byte
// branch and becomes E2 94 82.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Needs pos < s.size(). Each path moves pos forward by at least one byte, which is what ends the
// loop in utf8_to_cp437.
char32_t next_utf8(std::string_view s, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t b0 = byte(pos);
    int extra = b0 < 0x80 ? 0 : (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2
              : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    if (extra == 0) {
        ++pos;
        return b0;
    }
    // A stray continuation byte or a sequence cut off by the end of the text uses up one byte
    // only. The text E2 94 therefore gives two replacement characters.
    if (extra < 0 || pos + extra >= s.size()) {
        ++pos;
        return U'\uFFFD';
    }
    // The shift leaves just the payload bits of the lead byte: mask 0x1F, 0x0F or 0x07 for one,
    // two or three further bytes.
    char32_t cp = b0 & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            // Stops on the offending byte, not after it, so that it is decoded next: C3 41 42
            // gives U+FFFD, then 'A' and 'B'.
            pos += i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

std::string cp437_to_utf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) {
        const uint8_t b = static_cast<uint8_t>(c);
        // A line feed byte stays a line feed here, whereas cp437_glyphs_to_utf8 turns the same
        // 0x0A into '◙'.
        append_utf8(out, b < 0x20 || b == 0x7F ? char32_t(b) : kGlyphs[b]);
    }
    return out;
}

std::string cp437_glyphs_to_utf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) append_utf8(out, kGlyphs[static_cast<uint8_t>(c)]);
    return out;
}

std::string utf8_to_cp437(std::string_view utf8, char missing, bool* ok) {
    std::string out;
    out.reserve(utf8.size());
    // Set before the loop so that empty input reports success; one missing character then makes it
    // false for the whole text.
    if (ok) *ok = true;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const int b = cp437_from_unicode(next_utf8(utf8, pos));
        if (b < 0) {
            out += missing;
            if (ok) *ok = false;
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

}  // namespace pc
