#include "platform/key_names.h"

#include <cctype>
#include <charconv>

#include "platform/german_keys.h"
#include "platform/pc.h"

namespace pc {
namespace {

// Keys with a fixed word per shift state (0: the PC gives nothing for that combination).
struct Named {
    const char* name;
    uint16_t plain, shifted, ctrl, alt;
};

constexpr Named kNamed[] = {
    {"Esc", 0x011B, 0x011B, 0x011B, 0x0100},
    {"Enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {"KP-Enter", 0xE00D, 0xE00D, 0xE00A, 0xA600},
    {"Tab", 0x0F09, 0x0F00, 0x9400, 0xA500},
    {"Space", 0x3920, 0x3920, 0x3920, 0x3920},
    {"Backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {"Up", 0x4800, 0x4838, 0x8D00, 0},
    {"Down", 0x5000, 0x5032, 0x9100, 0},
    {"Left", 0x4B00, 0x4B34, 0x7300, 0},
    {"Right", 0x4D00, 0x4D36, 0x7400, 0},
    {"Home", 0x4700, 0x4737, 0x7700, 0},
    {"End", 0x4F00, 0x4F31, 0x7500, 0},
    {"PgUp", 0x4900, 0x4939, 0x8400, 0},
    {"PgDn", 0x5100, 0x5133, 0x7600, 0},
    {"Ins", 0x5200, 0x5230, 0x9200, 0},
    {"Del", 0x5300, 0x532C, 0x9300, 0},
    {"Grey-Up", 0x48E0, 0x48E0, 0x8DE0, 0x9800},
    {"Grey-Down", 0x50E0, 0x50E0, 0x91E0, 0xA000},
    {"Grey-Left", 0x4BE0, 0x4BE0, 0x73E0, 0x9B00},
    {"Grey-Right", 0x4DE0, 0x4DE0, 0x74E0, 0x9D00},
    {"Grey-Home", 0x47E0, 0x47E0, 0x77E0, 0x9700},
    {"Grey-End", 0x4FE0, 0x4FE0, 0x75E0, 0x9F00},
    {"Grey-PgUp", 0x49E0, 0x49E0, 0x84E0, 0x9900},
    {"Grey-PgDn", 0x51E0, 0x51E0, 0x76E0, 0xA100},
    {"Grey-Ins", 0x52E0, 0x52E0, 0x92E0, 0xA200},
    {"Grey-Del", 0x53E0, 0x53E0, 0x93E0, 0xA300},
    {"F11", 0x8500, 0x8700, 0x8900, 0x8B00},
    {"F12", 0x8600, 0x8800, 0x8A00, 0x8C00},
    {"Break", 0x0000, 0x0000, 0x0000, 0x0000},
};

bool same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool strip_prefix(std::string_view& s, std::string_view prefix) {
    if (s.size() <= prefix.size() || !same(s.substr(0, prefix.size()), prefix)) return false;
    s.remove_prefix(prefix.size());
    return true;
}

// F1..F10: plain 0x3B.., Shift 0x54.., Ctrl 0x5E.., Alt 0x68..
std::optional<uint16_t> function_key(std::string_view base, uint8_t mods) {
    if (base.size() < 2 || (base[0] != 'F' && base[0] != 'f')) return std::nullopt;
    int n = 0;
    auto [p, ec] = std::from_chars(base.data() + 1, base.data() + base.size(), n);
    if (ec != std::errc() || p != base.data() + base.size() || n < 1 || n > 10) return std::nullopt;
    const int first = mods & SHIFT_LEFT ? 0x54 : mods & SHIFT_CTRL ? 0x5E : mods & SHIFT_ALT ? 0x68 : 0x3B;
    return static_cast<uint16_t>((first + n - 1) << 8);
}

// A single letter or digit with modifiers, on the German layout.
std::optional<uint16_t> char_key(std::string_view base, uint8_t mods) {
    if (base.size() != 1) return std::nullopt;
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(base[0])));
    const auto key = german_key(static_cast<uint8_t>(c));
    if (!key || key->shift != 0) return std::nullopt;
    const uint16_t scan = static_cast<uint16_t>(key->scan << 8);
    const bool letter = c >= 'a' && c <= 'z';
    const bool digit = c >= '0' && c <= '9';
    if (mods & SHIFT_ALT) {
        if (letter) return scan;
        if (digit) return static_cast<uint16_t>((c == '0' ? 0x81 : 0x78 + (c - '1')) << 8);
        return std::nullopt;
    }
    if (mods & SHIFT_CTRL) {
        if (letter) return static_cast<uint16_t>(scan | (c & 0x1F));
        if (c == '2') return 0x0300;
        return std::nullopt;
    }
    if (mods & SHIFT_LEFT) {
        if (!letter) return std::nullopt;
        return static_cast<uint16_t>(scan | (c - 'a' + 'A'));
    }
    return static_cast<uint16_t>(scan | static_cast<uint8_t>(c));
}

}  // namespace

std::optional<KeyStroke> key_by_name(std::string_view name) {
    if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
        unsigned word = 0;
        auto [p, ec] = std::from_chars(name.data() + 2, name.data() + name.size(), word, 16);
        if (ec != std::errc() || p != name.data() + name.size() || word > 0xFFFF) return std::nullopt;
        return KeyStroke{static_cast<uint16_t>(word), 0};
    }
    uint8_t mods = 0;
    for (bool more = true; more;) {
        more = false;
        if (strip_prefix(name, "Shift-")) mods |= SHIFT_LEFT, more = true;
        if (strip_prefix(name, "Ctrl-")) mods |= SHIFT_CTRL, more = true;
        if (strip_prefix(name, "Alt-")) mods |= SHIFT_ALT, more = true;
    }
    // The BIOS word follows the strongest modifier: Alt over Ctrl over Shift.
    const uint8_t rule = mods & SHIFT_ALT ? SHIFT_ALT : mods & SHIFT_CTRL ? SHIFT_CTRL : mods;
    for (const Named& k : kNamed) {
        if (!same(name, k.name)) continue;
        const uint16_t word = rule & SHIFT_ALT ? k.alt : rule & SHIFT_CTRL ? k.ctrl
                            : rule ? k.shifted : k.plain;
        if (word == 0 && !same(name, "Break")) return std::nullopt;
        if (same(name, "Break") && mods != SHIFT_CTRL) return std::nullopt;
        return KeyStroke{word, mods};
    }
    if (auto word = function_key(name, rule)) return KeyStroke{*word, mods};
    if (auto word = char_key(name, rule)) return KeyStroke{*word, mods};
    return std::nullopt;
}

std::optional<KeyStroke> key_for_char(uint8_t cp437) {
    const auto key = german_key(cp437);
    if (!key) return std::nullopt;
    return KeyStroke{static_cast<uint16_t>(key->scan << 8 | cp437), key->shift};
}

}  // namespace pc
