/*
 * Turns key names and characters into the key strokes a script can feed to the program.
 * key_by_name first tries a raw hexadecimal key word, then strips modifier prefixes into a shift
 * mask, and looks up the rest in the name table before trying it as a single letter or digit.
 * key_for_char starts from a CP437 character and has no modifiers. Both give nothing, rather than
 * a substitute key, for input they do not accept.
 */
#include "platform/key_names.h"

#include <cctype>
#include <charconv>

#include "platform/pc.h"

namespace pc {
namespace {

struct Named {
    const char* name;
    Key key;
};

// "Up", "Home" ... are the keys the toolkit names first (0x4800 ...), which the keypad gives;
// the grey block's own keys (0x48E0 ...) are "Grey-Up" ...
constexpr Named kNamed[] = {
    {"Esc", Key::esc},          {"Enter", Key::enter},        {"Tab", Key::tab},
    {"Backspace", Key::backspace}, {"Space", Key::space},     {"Break", Key::pause},
    {"F1", Key::f1},            {"F2", Key::f2},              {"F3", Key::f3},
    {"F4", Key::f4},            {"F5", Key::f5},              {"F6", Key::f6},
    {"F7", Key::f7},            {"F8", Key::f8},              {"F9", Key::f9},
    {"F10", Key::f10},          {"F11", Key::f11},            {"F12", Key::f12},
    {"Up", Key::kp_up},         {"Down", Key::kp_down},       {"Left", Key::kp_left},
    {"Right", Key::kp_right},   {"Home", Key::kp_home},       {"End", Key::kp_end},
    {"PgUp", Key::kp_pgup},     {"PgDn", Key::kp_pgdn},       {"Ins", Key::kp_ins},
    {"Del", Key::kp_del},       {"Grey-Up", Key::up},         {"Grey-Down", Key::down},
    {"Grey-Left", Key::left},   {"Grey-Right", Key::right},   {"Grey-Home", Key::home},
    {"Grey-End", Key::end},     {"Grey-PgUp", Key::pgup},     {"Grey-PgDn", Key::pgdn},
    {"Grey-Ins", Key::ins},     {"Grey-Del", Key::del},       {"KP-Enter", Key::kp_enter},
    {"KP-Plus", Key::kp_plus},  {"KP-Minus", Key::kp_minus},  {"KP-Star", Key::kp_star},
    {"KP-Slash", Key::kp_slash},
};

// Compares without regard to case. The casts matter: std::tolower is undefined for negative char
// values other than EOF.
bool same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool strip_prefix(std::string_view& s, std::string_view prefix) {
    // The prefix must leave at least one character, so a bare "Ctrl-" is not stripped and ends up
    // matching no key.
    if (s.size() <= prefix.size() || !same(s.substr(0, prefix.size()), prefix)) return false;
    s.remove_prefix(prefix.size());
    return true;
}

// One letter or digit with modifiers; Shift only makes capitals.
std::optional<KeyStroke> char_key(std::string_view base, uint8_t mods) {
    if (base.size() != 1 || !std::isalnum(static_cast<unsigned char>(base[0]))) return std::nullopt;
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(base[0])));
    const bool letter = c >= 'a' && c <= 'z';
    // Shift alone is folded into the character: "Shift-a" becomes 'A' with no modifier left.
    // "Shift-1" is refused, as a shifted digit is a different character. With Ctrl or Alt the
    // character stays lower case and all modifiers are passed on.
    if ((mods & SHIFT_LEFT) && !(mods & (SHIFT_CTRL | SHIFT_ALT))) {
        if (!letter) return std::nullopt;
        return char_stroke(static_cast<uint8_t>(c - 'a' + 'A'), static_cast<uint8_t>(mods & ~SHIFT_LEFT));
    }
    return char_stroke(static_cast<uint8_t>(c), mods);
}

}  // namespace

std::optional<KeyStroke> key_by_name(std::string_view name) {
    // Needs at least one character after the prefix; a lone "0" goes on to char_key as a digit.
    if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
        unsigned word = 0;
        auto [p, ec] = std::from_chars(name.data() + 2, name.data() + name.size(), word, 16);
        // The whole rest must be hexadecimal and fit 16 bits: "0x1G" stops before the end and
        // "0x10000" is too large, so both give nothing.
        if (ec != std::errc() || p != name.data() + name.size() || word > 0xFFFF) return std::nullopt;
        return KeyStroke{static_cast<uint16_t>(word), 0};
    }
    uint8_t mods = 0;
    // Repeats until a pass strips nothing, so prefixes work in any order: "Alt-Ctrl-Del" loses Alt
    // in the first pass and Ctrl in the second. A repeated prefix just sets the same bit again.
    for (bool more = true; more;) {
        more = false;
        if (strip_prefix(name, "Shift-")) mods |= SHIFT_LEFT, more = true;
        if (strip_prefix(name, "Ctrl-")) mods |= SHIFT_CTRL, more = true;
        if (strip_prefix(name, "Alt-")) mods |= SHIFT_ALT, more = true;
    }
    for (const Named& k : kNamed)
        if (same(name, k.name)) return key_stroke(k.key, mods);
    return char_key(name, mods);
}

std::optional<KeyStroke> key_for_char(uint8_t cp437) {
    // german_key serves only as a test here; the stroke itself comes from char_stroke.
    if (!german_key(cp437)) return std::nullopt;
    return char_stroke(cp437, 0);
}

}  // namespace pc
