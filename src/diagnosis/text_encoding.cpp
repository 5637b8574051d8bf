#include "diagnosis/text_encoding.h"

#include <algorithm>
#include <cstdint>

#include "platform/cp437.h"

namespace dg {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// What an editor puts for a plain character; "" drops the character.
struct PlainForm {
    char32_t cp;
    const char* plain;
};
constexpr PlainForm PLAIN_FORMS[] = {
    // quotes
    {U'\u201E', "\""}, {U'\u201C', "\""}, {U'\u201D', "\""}, {U'\u00AB', "\""}, {U'\u00BB', "\""},
    {U'\u201A', "'"},  {U'\u2018', "'"},  {U'\u2019', "'"},  {U'\u203A', "'"},  {U'\u2039', "'"},
    // hyphens, dashes and the minus sign
    {U'\u2010', "-"}, {U'\u2011', "-"}, {U'\u2012', "-"}, {U'\u2013', "-"}, {U'\u2014', "-"}, {U'\u2212', "-"},
    {U'\u2026', "..."},
    // blanks
    {U'\u00A0', " "}, {U'\u2000', " "}, {U'\u2001', " "}, {U'\u2002', " "}, {U'\u2003', " "},
    {U'\u2004', " "}, {U'\u2005', " "}, {U'\u2006', " "}, {U'\u2007', " "}, {U'\u2008', " "},
    {U'\u2009', " "}, {U'\u200A', " "}, {U'\u202F', " "}, {U'\u205F', " "}, {U'\u3000', " "},
    // invisible: the soft hyphen, zero-width characters, a byte-order mark inside the text
    {U'\u00AD', ""}, {U'\u200B', ""}, {U'\u200C', ""}, {U'\u200D', ""}, {U'\u2060', ""}, {U'\uFEFF', ""},
};

const PlainForm* plain_form(char32_t cp) {
    const auto* found = std::find_if(std::begin(PLAIN_FORMS), std::end(PLAIN_FORMS),
                                     [cp](const PlainForm& f) { return f.cp == cp; });
    return found == std::end(PLAIN_FORMS) ? nullptr : found;
}

// Length of the well-formed UTF-8 sequence at pos, or 0.
std::size_t sequence_length(std::string_view s, std::size_t pos) {
    const auto b0 = static_cast<uint8_t>(s[pos]);
    const std::size_t n = b0 < 0x80 ? 1 : b0 >= 0xC2 && b0 <= 0xDF ? 2 : (b0 & 0xF0) == 0xE0 ? 3
                        : b0 >= 0xF0 && b0 <= 0xF4 ? 4 : 0;
    if (n == 0 || pos + n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<uint8_t>(s[pos + i]) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

bool dg_is_utf8_text(std::string_view bytes) {
    if (bytes.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) return true;
    bool beyond_ascii = false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t n = sequence_length(bytes, pos);
        if (n == 0) return false;
        beyond_ascii = beyond_ascii || n > 1;
        pos += n;
    }
    return beyond_ascii;
}

std::string dg_utf8_text_to_cp437(std::string_view utf8) {
    if (utf8.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) utf8.remove_prefix(BYTE_ORDER_MARK.size());
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t n = sequence_length(utf8, pos);
        if (n == 0) {  // a broken sequence
            out += '?';
            ++pos;
            continue;
        }
        const char32_t cp = pc::next_utf8(utf8, pos);
        if (cp < 0x80) {
            out += n == 1 ? static_cast<char>(cp) : '?';  // an over-long form
        } else if (const PlainForm* f = plain_form(cp)) {
            out += f->plain;
        } else {
            // The PC's symbols in the control positions (the section sign as 0x15) would be control bytes.
            const int b = pc::cp437_from_unicode(cp);
            out += b >= 0x80 ? static_cast<char>(b) : '?';
        }
    }
    return out;
}

void dg_text_as_cp437(std::string& bytes) {
    if (dg_is_utf8_text(bytes)) bytes = dg_utf8_text_to_cp437(bytes);
}

}  // namespace dg
