// The error groups found in one item, listed on the screen or on the printer.
#pragma once

#include <cstdint>

namespace dg {

// Lists the groups of item i from its stored error list: on screen from row 11 (to_printer
// 0), or on the printer with the page handling of the word-to-groups printout. 1 when the
// printer stream reports an error, else 0.
int dg_list_word_groups(int i, int to_printer, int16_t* lines, int16_t* sheet);

}  // namespace dg
