// The trainer's printouts: the printer prompt, the header block about pupil and exercise,
// the word tables, the figures of the whole exercise and the text viewer's lines.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "toolkit/print_job.h"

namespace tr {

constexpr int PRINT_SESSION = 1;   // header kinds
constexpr int PRINT_TOTAL = 2;
constexpr int PRINT_HOMEWORK = 3;
constexpr int PRINT_BLOCK_ONLY = 999;

// Word i (0-based) without its '_' marks into buf; current_word is left alone.
void tr_plain_word_at(int index, char* buf, std::size_t size);
// The number of word records to walk: word_count kept within 0..MAXWORTZAHL.
int tr_record_count();

// 1 to print, 0 when the prompt was cancelled or the printer failed.
int tr_print_start();
// 1 when printed, 0 when the prompt was cancelled (kinds 1 and 2 ask it themselves).
int tr_print_header(int kind);
// 0 the last session, 1 the whole exercise; the caller has asked the printer prompt.
void tr_print_word_table(int whole);
void tr_print_total_figures();
// A figures printout of the session (kind 1) or the whole exercise (kind 2): the header with
// the prompt, the three opening lines of the kind, then the figures from the errors on.
struct printed_line {
    const char* format;  // one "%-4i"
    int value;
};
struct printed_figures {
    int errors, passes_and_corrections, passes, corrections, fq1, fq2, points;
};
void tr_print_figures(int kind, std::initializer_list<printed_line> opening, const printed_figures& f);
// The text viewer's print button in this program.
void tr_view_print(const char* const* lines, int count, const char* title, const char* header,
                   int print_kind, int longest);

}  // namespace tr
