// The parameter file of the diagnosis program: five text lines (data root, colours, general
// printer sequence, underline-on and underline-off bytes) beside the program.
#pragma once

namespace dg {

constexpr int ROOT_LINE_LEN = 38;
constexpr int COLOUR_LINE_LEN = 80;
constexpr int SEQ_LINE_LEN = 50;
constexpr int MAX_ROOT_LEN = 24;  // the longest data root the masks can hold (25 with '\')

// 0 read, 1 missing or unreadable (the caller then asks for the data root and saves).
int dg_read_parameters();
// Writes the file when it is missing, or when settings changed and the user agrees.
void dg_save_parameters();

// A data root the masks can hold.
bool dg_root_fits(const char* root);

}  // namespace dg
