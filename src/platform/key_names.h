// Key names as scripts and tests write them ("Enter", "Shift-Tab", "F10", "Ctrl-Y", "Alt-D",
// "Grey-Left", or a key word such as "0x1C0D") and the BIOS key word a German PC gives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/german_keys.h"
#include "platform/key_table.h"

namespace pc {

// Modifiers are "Shift-", "Ctrl-" and "Alt-" in any order; case does not matter.
// Nothing when the name is unknown or the PC has no such combination.
std::optional<KeyStroke> key_by_name(std::string_view name);
// The keystroke of one typed CP437 character (upper case with the Shift byte).
std::optional<KeyStroke> key_for_char(uint8_t cp437);

}  // namespace pc
