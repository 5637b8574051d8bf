// The analysis works on NUL-terminated CP437 texts held in fixed buffers large enough for any
// aligned pair, so that no character is ever cut or written past the end.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace an {

constexpr int MAX_ITEM_LEN = 27;   // the longest item text of both programs
constexpr int MAX_PAIR_TEXT = 31;  // the longest text the alignment takes; longer input is cut
constexpr int TEXT_CAP = 64;       // two texts side by side (62 aligned positions) and the NUL

using Text = std::array<char, TEXT_CAP>;

// A text from the bytes up to the first NUL (at most MAX_PAIR_TEXT of them).
Text make_text(std::string_view bytes);
// Length and view of a text (up to its NUL).
int text_len(std::span<const char> text);
std::string_view text_view(std::span<const char> text);

// In-place helpers on NUL-terminated texts (a span without NUL is taken as a whole).
void an_replace_char(std::span<char> text, char old_char, char new_char);
// Every run of two or more blanks becomes one blank.
void an_collapse_blanks(std::span<char> text);
// 'A'-'Z' and Ä Ö Ü become small letters; every other byte stays.
void an_fold_case(std::span<char> text);
// Removes every blank from both texts.
void an_strip_blanks(std::span<char> a, std::span<char> b);

}  // namespace an
