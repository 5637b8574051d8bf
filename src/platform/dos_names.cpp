// DOS names: upper case, the 8.3 rule, wildcards, date and time words.
#include <algorithm>
#include <cstring>

#include "platform/dos_internal.h"

namespace pc::dos {
namespace {

// Characters DOS allows in a name besides letters, digits and the bytes from 0x80 up.
constexpr const char* PUNCTUATION = "!#$%&'()-@^_`{}~";

bool name_char(uint8_t c) {
    if (c >= 0x80) return c != 0xFF;
    if (std::isalnum(c)) return true;
    return c != 0 && std::strchr(PUNCTUATION, c) != nullptr;
}

// Splits "NAME.EXT" into its fields; false when there is more than one dot.
bool split(const std::string& name, std::string& base, std::string& ext) {
    const auto dot = name.find('.');
    if (dot == std::string::npos) {
        base = name;
        ext.clear();
        return true;
    }
    if (name.find('.', dot + 1) != std::string::npos) return false;
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
    return true;
}

// A field of a pattern as DOS compares it: padded with blanks, '*' filling the rest with '?'.
std::string field(const std::string& s, std::size_t width) {
    std::string f;
    for (char c : s) {
        if (f.size() == width) break;
        if (c == '*') {
            f.append(width - f.size(), '?');
            break;
        }
        f += c;
    }
    f.resize(width, ' ');
    return f;
}

}  // namespace

uint8_t upper(uint8_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
    switch (c) {
    case 0x81: return 0x9A;  // ü
    case 0x84: return 0x8E;  // ä
    case 0x94: return 0x99;  // ö
    case 0x82: return 0x90;  // é
    case 0x86: return 0x8F;  // å
    case 0x87: return 0x80;  // ç
    case 0x91: return 0x92;  // æ
    case 0xA4: return 0xA5;  // ñ
    default: return c;
    }
}

std::string upper(const std::string& s) {
    std::string u = s;
    for (char& c : u) c = static_cast<char>(upper(static_cast<uint8_t>(c)));
    return u;
}

bool valid_name(const std::string& name) {
    std::string base, ext;
    if (!split(name, base, ext)) return false;
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (name.back() == '.') return false;
    auto ok = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return name_char(static_cast<uint8_t>(c)); });
    };
    return ok(base) && ok(ext);
}

bool matches(const std::string& name, const std::string& pattern) {
    std::string nb, ne, pb, pe;
    if (name == "." || name == "..") {
        nb = name;
    } else if (!split(name, nb, ne)) {
        return false;
    }
    if (!split(pattern, pb, pe)) return false;
    const std::string n = field(nb, 8) + field(ne, 3);
    const std::string p = field(upper(pb), 8) + field(upper(pe), 3);
    for (std::size_t i = 0; i < n.size(); ++i)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

void date_time_words(std::time_t t, uint16_t& date, uint16_t& time) {
    std::tm tm{};
    localtime_r(&t, &tm);
    int year = tm.tm_year + 1900;
    if (year < 1980) {
        tm = std::tm{};
        tm.tm_mday = 1;
        year = 1980;
    } else if (year > 2107) {
        tm = std::tm{};
        tm.tm_mon = 11;
        tm.tm_mday = 31;
        tm.tm_hour = 23;
        tm.tm_min = 59;
        tm.tm_sec = 58;
        year = 2107;
    }
    date = static_cast<uint16_t>((year - 1980) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
    time = static_cast<uint16_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
}

}  // namespace pc::dos
