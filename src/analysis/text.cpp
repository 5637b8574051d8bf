/*
 * Edits texts in place in fixed buffers, where the text ends at the first NUL or at the end of the
 * span. Helpers that shorten a text fill the freed tail with NULs, so no old characters remain
 * behind the new end.
 */
#include "analysis/text.h"

#include <algorithm>
#include <cstring>

namespace an {

Text make_text(std::string_view bytes) {
    Text text{};
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    bytes = bytes.substr(0, std::min<std::size_t>(bytes.size(), MAX_PAIR_TEXT));
    std::copy(bytes.begin(), bytes.end(), text.begin());
    return text;
}

int text_len(std::span<const char> text) {
    return static_cast<int>(strnlen(text.data(), text.size()));
}

std::string_view text_view(std::span<const char> text) {
    return {text.data(), static_cast<std::size_t>(text_len(text))};
}

void an_replace_char(std::span<char> text, char old_char, char new_char) {
    std::replace(text.begin(), text.begin() + text_len(text), old_char, new_char);
}

void an_collapse_blanks(std::span<char> text) {
    const int n = text_len(text);
    int out = 0;
    // A blank is dropped only after a written blank, so a leading run keeps one. out never passes
    // i, so no unread character is overwritten: "a  b" becomes "a b" and its fourth byte NUL.
    for (int i = 0; i < n; ++i)
        if (text[i] != ' ' || out == 0 || text[out - 1] != ' ') text[out++] = text[i];
    std::fill(text.begin() + out, text.begin() + n, '\0');
}

void an_fold_case(std::span<char> text) {
    for (char& c : text.first(text_len(text))) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        else if (c == '\x8E') c = '\x84';  // Ä
        else if (c == '\x99') c = '\x94';  // Ö
        else if (c == '\x9A') c = '\x81';  // Ü
    }
}

static void strip_blanks(std::span<char> text) {
    const int n = text_len(text);
    // std::remove only moves the kept characters forward; the bytes behind them must be cleared to
    // end the text.
    const auto end = std::remove(text.begin(), text.begin() + n, ' ');
    std::fill(end, text.begin() + n, '\0');
}

void an_strip_blanks(std::span<char> a, std::span<char> b) {
    strip_blanks(a);
    strip_blanks(b);
}

}  // namespace an
