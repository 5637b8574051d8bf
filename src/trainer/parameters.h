// The trainer's parameter file MIRK.INI: results directory, screen colours and the general
// printer sequence, one a line.
#pragma once

#include <string>

namespace tr {

constexpr int RESULTS_LINE_LEN = 38;  // what line 1 keeps, so what the path dialog takes
constexpr int COLOUR_LINE_LEN = 80;
constexpr int SEQ_LINE_LEN = 50;
constexpr const char* RESULTS_PATTERN = "*.FC";

// 0 read, 1 missing or unreadable (the caller then takes the program directory).
int tr_load_params();
// Writes the file when it is missing, or when settings changed and the user agrees.
void tr_save_params();

// The results directory of a mask: the mask cut before its first "\*" ("C:\ERG\*.FC" gives
// "C:\ERG", "C:\*.FC" gives "C:"); a mask without "\*" is cut before its first '*'.
std::string tr_results_line(const std::string& mask);
// The mask of a directory text as line 1 holds it: "*.FC" appended after a '\', "\*.FC"
// otherwise; a text that already holds "*.FC" stays.
std::string tr_results_mask_of(const std::string& dir);

}  // namespace tr
