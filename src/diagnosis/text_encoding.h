// Texts from today's editors: UTF-8, with or without a byte-order mark, turned into code page
// 437 so that their umlauts are letters and their typographic marks plain ones.
#pragma once

#include <string>
#include <string_view>

namespace dg {

// UTF-8 when the text begins with a byte-order mark, or when it is well-formed UTF-8 and holds
// at least one character beyond ASCII; a code page 437 text (whose umlauts are no UTF-8) is not.
bool dg_is_utf8_text(std::string_view bytes);

// A UTF-8 text in code page 437: the byte-order mark dropped, typographic quotes, dashes, the
// ellipsis and Unicode blanks in their plain forms, every other character without a printable
// code page 437 form (or a broken sequence) as '?'.
std::string dg_utf8_text_to_cp437(std::string_view utf8);

// A UTF-8 text converted in place; any other text stays as it is.
void dg_text_as_cp437(std::string& bytes);

}  // namespace dg
