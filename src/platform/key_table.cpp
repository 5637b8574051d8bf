/*
 * Turns a key or a typed character, with the modifiers held, into a BIOS key word and shift byte.
 * Both public functions are pure lookups over constant tables, so no state is kept and calls may
 * come in any order. A named key indexes a table of rows and the modifiers choose one of the row's
 * four words. A character first tries the few that have such a row, then the German layout's scan
 * code, from which its Ctrl and Alt words are computed. A sentinel word marks combinations without
 * a key word and becomes nullopt on the way out.
 */
#include "platform/key_table.h"

#include <array>

#include "platform/german_keys.h"
#include "platform/pc.h"

namespace pc {

namespace {

constexpr uint16_t NONE = 0xFFFF;  // no key word (0 is a real one: Ctrl-Break)

// The four BIOS translations of a key: plain, with Shift, with Ctrl, with Alt.
struct KeyRow {
    Key key;
    uint16_t plain, shift, ctrl, alt;
};

constexpr KeyRow key_rows[] = {
    {Key::esc, 0x011B, 0x011B, 0x011B, 0x0100},
    {Key::enter, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {Key::tab, 0x0F09, 0x0F00, 0x9400, 0xA500},
    {Key::backspace, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {Key::space, 0x3920, 0x3920, 0x3920, 0x3920},
    {Key::pause, NONE, NONE, 0x0000, NONE},
    {Key::f1, 0x3B00, 0x5400, 0x5E00, 0x6800},
    {Key::f2, 0x3C00, 0x5500, 0x5F00, 0x6900},
    {Key::f3, 0x3D00, 0x5600, 0x6000, 0x6A00},
    {Key::f4, 0x3E00, 0x5700, 0x6100, 0x6B00},
    {Key::f5, 0x3F00, 0x5800, 0x6200, 0x6C00},
    {Key::f6, 0x4000, 0x5900, 0x6300, 0x6D00},
    {Key::f7, 0x4100, 0x5A00, 0x6400, 0x6E00},
    {Key::f8, 0x4200, 0x5B00, 0x6500, 0x6F00},
    {Key::f9, 0x4300, 0x5C00, 0x6600, 0x7000},
    {Key::f10, 0x4400, 0x5D00, 0x6700, 0x7100},
    {Key::f11, 0x8500, 0x8700, 0x8900, 0x8B00},
    {Key::f12, 0x8600, 0x8800, 0x8A00, 0x8C00},
    {Key::ins, 0x52E0, 0x52E0, 0x92E0, 0xA200},
    {Key::del, 0x53E0, 0x53E0, 0x93E0, 0xA300},
    {Key::home, 0x47E0, 0x47E0, 0x77E0, 0x9700},
    {Key::end, 0x4FE0, 0x4FE0, 0x75E0, 0x9F00},
    {Key::pgup, 0x49E0, 0x49E0, 0x84E0, 0x9900},
    {Key::pgdn, 0x51E0, 0x51E0, 0x76E0, 0xA100},
    {Key::up, 0x48E0, 0x48E0, 0x8DE0, 0x9800},
    {Key::down, 0x50E0, 0x50E0, 0x91E0, 0xA000},
    {Key::left, 0x4BE0, 0x4BE0, 0x73E0, 0x9B00},
    {Key::right, 0x4DE0, 0x4DE0, 0x74E0, 0x9D00},
    // Shift turns NumLock round: the cursor keys of the keypad type digits and back.
    {Key::kp_ins, 0x5200, 0x5230, 0x9200, NONE},
    {Key::kp_del, 0x5300, 0x532C, 0x9300, NONE},
    {Key::kp_home, 0x4700, 0x4737, 0x7700, NONE},
    {Key::kp_end, 0x4F00, 0x4F31, 0x7500, NONE},
    {Key::kp_pgup, 0x4900, 0x4939, 0x8400, NONE},
    {Key::kp_pgdn, 0x5100, 0x5133, 0x7600, NONE},
    {Key::kp_up, 0x4800, 0x4838, 0x8D00, NONE},
    {Key::kp_down, 0x5000, 0x5032, 0x9100, NONE},
    {Key::kp_left, 0x4B00, 0x4B34, 0x7300, NONE},
    {Key::kp_right, 0x4D00, 0x4D36, 0x7400, NONE},
    {Key::kp_center, 0x4C00, 0x4C35, 0x8F00, NONE},
    {Key::kp_0, 0x5230, 0x5200, 0x9200, NONE},
    {Key::kp_1, 0x4F31, 0x4F00, 0x7500, NONE},
    {Key::kp_2, 0x5032, 0x5000, 0x9100, NONE},
    {Key::kp_3, 0x5133, 0x5100, 0x7600, NONE},
    {Key::kp_4, 0x4B34, 0x4B00, 0x7300, NONE},
    {Key::kp_5, 0x4C35, 0x4C00, 0x8F00, NONE},
    {Key::kp_6, 0x4D36, 0x4D00, 0x7400, NONE},
    {Key::kp_7, 0x4737, 0x4700, 0x7700, NONE},
    {Key::kp_8, 0x4838, 0x4800, 0x8D00, NONE},
    {Key::kp_9, 0x4939, 0x4900, 0x8400, NONE},
    {Key::kp_decimal, 0x532C, 0x5300, 0x9300, NONE},  // the German keypad types a comma
    {Key::kp_enter, 0xE00D, 0xE00D, 0xE00A, 0xA600},
    {Key::kp_plus, 0x4E2B, 0x4E2B, 0x9000, 0x4E00},
    {Key::kp_minus, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},
    {Key::kp_star, 0x372A, 0x372A, 0x9600, 0x3700},
    {Key::kp_slash, 0xE02F, 0xE02F, 0x9500, 0xA400},
};

// Places each row at the index of its Key, so key_stroke() needs no search and key_rows may list
// the keys in any order. A key value at or beyond the number of rows would index outside the
// array, which stops the compilation.
constexpr auto rows_by_key = [] {
    std::array<KeyRow, std::size(key_rows)> rows{};
    for (const KeyRow& row : key_rows) rows[static_cast<std::size_t>(row.key)] = row;
    return rows;
}();
// A slot after the first that no row filled keeps key 0 and fails here: a second f1 row in place
// of f2's would leave slot 7 holding key 0.
static_assert([] {
    for (std::size_t i = 0; i < rows_by_key.size(); ++i)
        if (static_cast<std::size_t>(rows_by_key[i].key) != i) return false;
    return true;
}(), "every key has exactly one row");

constexpr uint8_t SHIFT_EITHER = SHIFT_LEFT | SHIFT_RIGHT;

// Tests for NONE and not for 0, because the word 0 of Ctrl-Pause is a real keystroke that must get
// through.
std::optional<KeyStroke> stroke(uint16_t word, uint8_t shift) {
    if (word == NONE) return std::nullopt;
    return KeyStroke{word, shift};
}

// Ctrl with a key that is not a letter: the BIOS control codes, by physical key (the keys of
// 2, 6, ß, ü, + and # on the German layout).
struct CtrlCode {
    uint8_t scan, code;
};
constexpr CtrlCode ctrl_codes[] = {
    {0x03, 0x00}, {0x07, 0x1E}, {0x0C, 0x1F}, {0x1A, 0x1B}, {0x1B, 0x1D}, {0x2B, 0x1C},
};

// Letters go by character, so Y and Z follow the German layout: 'y' becomes 'Y' (0x59), its low
// five bits are 0x19, and with scan code 0x2C the word is 0x2C19. Other characters go by scan code
// alone, and a key in neither group gives NONE.
uint16_t ctrl_word(uint8_t ch, uint8_t scan) {
    const uint8_t upper = (ch >= 'a' && ch <= 'z') ? static_cast<uint8_t>(ch - 0x20) : ch;
    if (upper >= 'A' && upper <= 'Z') return static_cast<uint16_t>(scan << 8 | (upper & 0x1F));
    for (const CtrlCode& c : ctrl_codes)
        if (c.scan == scan) return static_cast<uint16_t>(scan << 8 | c.code);
    return NONE;
}

// Characters that are keys of their own in the table above.
struct CharKey {
    uint8_t ch;
    Key key;
};
// These go through key_stroke() so that their modified forms come from the rows: '\r' with Ctrl
// gives 0x1C0A, not a computed word.
constexpr CharKey char_keys[] = {
    {' ', Key::space}, {'\r', Key::enter}, {'\t', Key::tab}, {'\b', Key::backspace}, {0x1B, Key::esc},
};

uint16_t alt_word(uint8_t scan) {
    // The top row from 1 to the accent key has Alt scan codes of its own.
    if (scan >= 0x02 && scan <= 0x0D) return static_cast<uint16_t>((scan + 0x76) << 8);
    return static_cast<uint16_t>(scan << 8);
}

}  // namespace

// The key is an unchecked index and must be one of the enumerators. The order of the tests is the
// precedence; the shift byte still carries all of mods, so Ctrl-Shift-Up gives the Ctrl word
// 0x8DE0 with both modifiers set.
std::optional<KeyStroke> key_stroke(Key key, uint8_t mods) {
    const KeyRow& row = rows_by_key[static_cast<std::size_t>(key)];
    if (mods & SHIFT_ALT) return stroke(row.alt, mods);
    if (mods & SHIFT_CTRL) return stroke(row.ctrl, mods);
    if (mods & SHIFT_EITHER) return stroke(row.shift, mods);
    return stroke(row.plain, mods);
}

std::optional<KeyStroke> char_stroke(uint8_t ch, uint8_t mods) {
    for (const CharKey& c : char_keys)
        if (c.ch == ch) return key_stroke(c.key, mods);
    const std::optional<GermanKey> key = german_key(ch);
    if (!key) {
        // Without a key there is no scan code to build a Ctrl or Alt word from.
        if (mods & (SHIFT_CTRL | SHIFT_ALT)) return std::nullopt;
        return KeyStroke{ch, mods};
    }
    // What the character itself needs is only merged into the status byte. The tests below look at
    // mods, since testing the merged byte could take a modifier needed for plain typing as a
    // request for a Ctrl or Alt form.
    const uint8_t shift = static_cast<uint8_t>(mods | key->shift);
    if (mods & SHIFT_ALT) return stroke(alt_word(key->scan), shift);
    if (mods & SHIFT_CTRL) return stroke(ctrl_word(ch, key->scan), shift);
    return KeyStroke{static_cast<uint16_t>(key->scan << 8 | ch), shift};
}

}  // namespace pc
