/*
 * Copies, searches, trims, recases and cuts NUL-terminated CP437 texts. Functions that return a
 * char pointer work in the caller's buffer and hand it back, while txt_left, txt_right and txt_mid
 * build new strings. Copy and append share txt.bounds_check, which decides whether an over-long
 * text ends the program or is cut. The case and letter functions share one table of umlaut pairs.
 */
#include "toolkit/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/pc.h"
#include "toolkit/screen.h"
#include "toolkit/stops.h"

namespace tk {

TextState txt;

void reset_text_state() { txt = TextState{}; }

namespace {

[[noreturn]] void overflow_stop(const char* format, const char* src) {
    std::snprintf(txt.scratch_text, sizeof txt.scratch_text, format, src);
    stop_on_row(24, txt.scratch_text, scr.attr_bright_blink, StopKey::any_key, pc::EXIT_RANGE);
}

int length(const char* text) { return static_cast<int>(std::strlen(text)); }

}  // namespace

// maxlen leaves out the final NUL: with maxlen 5 and a text of 8, the unchecked path copies 5
// bytes and puts the NUL in dst[5]. memmove allows src to overlap dst.
char* txt_copy_bounded(char* dst, int maxlen, const char* src) {
    int n = length(src);
    if (n > maxlen) {
        if (txt.bounds_check == 1) overflow_stop("Bereichsüberschreitung strcpy <%20s>", src);
        n = maxlen < 0 ? 0 : maxlen;  // without the check: cut, never overrun dst
    }
    std::memmove(dst, src, n);
    dst[n] = '\0';
    return dst;
}

// maxlen limits the joined length, not the added part. With 6 characters in dst, maxlen 8 and 5 to
// add, 2 are taken; a dst already at maxlen gets nothing.
char* txt_append_bounded(char* dst, int maxlen, const char* src) {
    const int have = length(dst);
    int n = length(src);
    if (have + n > maxlen) {
        if (txt.bounds_check == 1) overflow_stop("Bereichsüberschreitung strcat <%20s>", src);
        n = maxlen > have ? maxlen - have : 0;
    }
    std::memmove(dst + have, src, n);
    dst[have + n] = '\0';
    return dst;
}

int istr(const char* buf, int len, const char* pattern, int start) {
    if (len > ISTR_MAX) stop_console("FEHLER bei istr", StopKey::any_key, pc::EXIT_FATAL);
    const int plen = length(pattern);
    // Only matches that lie wholly inside the buffer count; a NUL of buf stands for 0xFF.
    for (int i = start < 0 ? 0 : start; i + plen <= len; ++i) {
        int k = 0;
        while (k < plen) {
            const auto b = static_cast<unsigned char>(buf[i + k]);
            if ((b == 0 ? 0xFF : b) != static_cast<unsigned char>(pattern[k])) break;
            ++k;
        }
        if (k == plen) return i;
    }
    return -1;
}

int txt_find_from(const char* text, const char* pattern, int start) {
    if (start < 0) start = 0;
    if (start > length(text)) return -1;
    const char* hit = std::strstr(text + start, pattern);
    return hit == nullptr ? -1 : static_cast<int>(hit - text);
}

char* txt_rtrim(char* text) {
    int n = length(text);
    while (n > 0 && text[n - 1] == ' ') --n;
    text[n] = '\0';
    return text;
}

char* txt_ltrim(char* text) {
    int skip = 0;
    while (text[skip] == ' ') ++skip;
    std::memmove(text, text + skip, std::strlen(text + skip) + 1);
    return text;
}

int txt_is_blank(const char* text) {
    for (const char* p = text; *p != '\0'; ++p)
        if (*p != ' ') return 0;
    return 1;
}

namespace {

// Small and capital forms that the case rules pair (ß has no capital).
constexpr std::pair<unsigned char, unsigned char> UMLAUTS[] = {
    {CH_AE_SMALL, CH_AE_CAP}, {CH_OE_SMALL, CH_OE_CAP}, {CH_UE_SMALL, CH_UE_CAP}};

// The cast to unsigned char is needed where char is signed: 0x84 would arrive as a negative number
// and match no entry of UMLAUTS.
template <int (*convert)(int)>
char* convert_text(char* text) {
    for (char* p = text; *p != '\0'; ++p)
        *p = static_cast<char>(convert(static_cast<unsigned char>(*p)));
    return text;
}

}  // namespace

int txt_char_upper(int c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    for (const auto& [small, cap] : UMLAUTS)
        if (c == small) return cap;
    return c;
}

int txt_char_lower(int c) {
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    for (const auto& [small, cap] : UMLAUTS)
        if (c == cap) return small;
    return c;
}

char* txt_upper(char* text) { return convert_text<txt_char_upper>(text); }
char* txt_lower(char* text) { return convert_text<txt_char_lower>(text); }

int txt_is_letter(int c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == CH_SZ) return 1;
    for (const auto& [small, cap] : UMLAUTS)
        if (c == small || c == cap) return 1;
    return 0;
}

namespace {

// The text comes back whole when it is not longer than n or has one character.
bool whole(const char* text, int n) {
    // The one-character rule holds even for n = 0: txt_left("A", 0) gives "A", but txt_left("AB",
    // 0) gives an empty text.
    const int len = length(text);
    return len <= n || len == 1;
}

std::string part(const char* text, int from, int n) {
    return std::string(text + from, static_cast<std::size_t>(n < 0 ? 0 : n));
}

}  // namespace

std::string txt_left(const char* text, int n) {
    return whole(text, n) ? std::string(text) : part(text, 0, n);
}

std::string txt_right(const char* text, int n) {
    if (whole(text, n)) return text;
    const int len = length(text);
    // A negative n must not reach part, because len - n would point beyond the end of the text.
    return n < 0 ? std::string() : part(text, len - n, n);
}

// The length test comes before start is used, so txt_mid("ABC", 2, 5) gives "ABC", not "BC".
// Otherwise n is cut to what remains: txt_mid("ABCDE", 4, 3) gives "DE".
std::string txt_mid(const char* text, int start, int n) {
    const int len = length(text);
    if (whole(text, n) || start < 1 || start > len) return text;
    return part(text, start - 1, std::min(n, len - start + 1));
}

char* txt_overlay(char* dst, const char* src) {
    const int n = std::min(length(dst), length(src));
    std::memcpy(dst, src, n);
    return dst;
}

// No NUL is copied, so dst keeps its length: "12345" with "ab" becomes "123ab". A longer src
// leaves dst untouched.
char* txt_overlay_tail(char* dst, const char* src) {
    const int have = length(dst), n = length(src);
    if (n <= have) std::memcpy(dst + have - n, src, n);
    return dst;
}

void txt_sort_ptrs(char** texts, int, int count) {
    for (int i = 0; i < count - 1; ++i)
        for (int j = i + 1; j < count; ++j)
            if (std::strcmp(texts[j], texts[i]) < 0) std::swap(texts[i], texts[j]);
}

// Halves go upwards for either sign: 2.5 gives 3 and -2.5 gives -2.
double txt_nearest_int(double x) {
    const double low = std::floor(x);
    return x - low < 0.5 ? low : std::ceil(x);
}

}  // namespace tk
