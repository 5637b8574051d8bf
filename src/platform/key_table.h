// The keyboard as the BIOS of an enhanced PC keyboard with the German layout reports it: a key
// or a typed character, with the modifiers held, gives the BIOS key word (scan code << 8 |
// character) and the shift status byte. Shared by the terminal and window back ends, so it
// knows nothing of either: each back end maps its own input to these keys.
#pragma once

#include <cstdint>
#include <optional>

namespace pc {

// Keys that do not type a character of their own (or type the same one on any layout).
enum class Key : uint8_t {
    esc, enter, tab, backspace, space, pause,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    // the grey block of the enhanced keyboard (low byte 0xE0)
    ins, del, home, end, pgup, pgdn, up, down, left, right,
    // the keypad with NumLock off
    kp_ins, kp_del, kp_home, kp_end, kp_pgup, kp_pgdn, kp_up, kp_down, kp_left, kp_right,
    kp_center,
    // the keypad with NumLock on
    kp_0, kp_1, kp_2, kp_3, kp_4, kp_5, kp_6, kp_7, kp_8, kp_9, kp_decimal,
    // keypad keys that NumLock does not change
    kp_enter, kp_plus, kp_minus, kp_star, kp_slash,
};

// Key words of the German layout that the programs name. Y and Z trade places with the US
// layout: Ctrl-Y and Alt-Y come from the key of scan code 0x2C, Alt-Z from 0x15. Dialogs
// written for "Alt-Z" as 0x2C00 therefore also answer the German Alt-Z.
constexpr uint16_t KEY_CTRL_Y = 0x2C19;
constexpr uint16_t KEY_ALT_Y = 0x2C00;
constexpr uint16_t KEY_ALT_Z = 0x1500;

struct KeyStroke {
    uint16_t word;  // BIOS key word
    uint8_t shift;  // shift status byte while the key is down
};

// `mods` are the modifier bits of the shift status byte that are held (SHIFT_LEFT or
// SHIFT_RIGHT, SHIFT_CTRL, SHIFT_ALT); the BIOS lets Alt win over Ctrl and Ctrl over Shift.
// nullopt when the BIOS gives no key word for the combination (Alt with a keypad digit, which
// starts a character code entry, or Pause without Ctrl). Ctrl-Pause is Ctrl-Break: word 0.
std::optional<KeyStroke> key_stroke(Key key, uint8_t mods);

// A typed CP437 character with the modifiers held beyond those the character needs itself
// (Shift for a capital letter, AltGr for '@': pass 0 for plain typing). Characters of the
// German layout get their key's scan code; others arrive as the Alt-keypad entry gives them
// (scan code 0). Ctrl- and Alt- forms are the BIOS ones: Ctrl-Y 0x2C19, Alt-O 0x1800, Alt-1
// 0x7800. nullopt for a combination the BIOS drops.
std::optional<KeyStroke> char_stroke(uint8_t ch, uint8_t mods);

}  // namespace pc
