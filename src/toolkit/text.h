// Text helpers on NUL-terminated CP437 texts: copy and append with a length check, search
// in byte buffers, trims, German case rules, parts of texts, sorting.
#pragma once

#include <string>

namespace tk {

// German letters in code page 437.
constexpr unsigned char CH_AE_SMALL = 0x84, CH_OE_SMALL = 0x94, CH_UE_SMALL = 0x81;
constexpr unsigned char CH_AE_CAP = 0x8E, CH_OE_CAP = 0x99, CH_UE_CAP = 0x9A;
constexpr unsigned char CH_SZ = 0xE1;

constexpr int SCRATCH_LEN = 256;
constexpr int ISTR_MAX = 1000;

struct TextState {
    int bounds_check = 1;  // 1: an over-long copy or append is a fatal stop
    char scratch_text[SCRATCH_LEN] = {};  // shared buffer for formatted messages
};
extern TextState txt;
void reset_text_state();

// Copies src to dst (maxlen + 1 bytes). Longer than maxlen: stop with -99 after a key, or,
// without the check, a copy cut to maxlen.
char* txt_copy_bounded(char* dst, int maxlen, const char* src);
char* txt_append_bounded(char* dst, int maxlen, const char* src);

// Offset of pattern in the len bytes of buf (NUL bytes allowed) at or after start, or -1.
// NUL bytes of buf match the byte 0xFF of a pattern. len > 1000 is a fatal stop.
int istr(const char* buf, int len, const char* pattern, int start);
int txt_find_from(const char* text, const char* pattern, int start);

char* txt_rtrim(char* text);
char* txt_ltrim(char* text);
int txt_is_blank(const char* text);
char* txt_upper(char* text);  // also ä ö ü; ß stays
char* txt_lower(char* text);
int txt_char_upper(int c);
int txt_char_lower(int c);
int txt_is_letter(int c);  // A-Z, a-z, ä ö ü Ä Ö Ü ß

// Parts of a text; a text of one character, or not longer than n, comes back whole.
std::string txt_left(const char* text, int n);
std::string txt_right(const char* text, int n);
// start is 1-based; start < 1 or beyond the text gives the text whole.
std::string txt_mid(const char* text, int start, int n);
// Copies src over the start of dst, never making dst longer.
char* txt_overlay(char* dst, const char* src);
// Copies src over the end of dst when it is not longer.
char* txt_overlay_tail(char* dst, const char* src);

// Sorts count texts in ascending byte order (unsigned); maxlen is not needed.
void txt_sort_ptrs(char** texts, int maxlen, int count);
double txt_nearest_int(double x);

}  // namespace tk
