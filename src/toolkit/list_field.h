// The list field (module "m-feld"): one text chosen out of a list of any length, 14 rows at a
// time, with a bar, a marker arrow, a scroll bar and Ok / Abbruch / Hilfe. It remembers the
// last list it showed, so a caller can show a detail and come back to the same place.
#pragma once

#include "toolkit/mouse.h"

namespace tk {

constexpr int LIST_FIRST_ROW = 6;
constexpr int LIST_LAST_ROW = 19;
constexpr int LIST_MEMORY_TEXT = 255;  // characters of a remembered text that are compared

// The last new list: its count and first two texts, where the user stood.
struct ListMemory {
    int count = -1;
    char first[LIST_MEMORY_TEXT + 1] = {};
    char second[LIST_MEMORY_TEXT + 1] = {};
    int top = 0;
    int bar_row = LIST_FIRST_ROW;
    hot_area bar_area{};
};

struct ListFieldState {
    ListMemory list_memory{};
    int left = 13;         // L, column of the inner frame (and of the marker)
    int text_width = 35;   // W
};
extern ListFieldState list_state;
void reset_list_field_state();

// Index of the chosen text, or -1 for Abbruch and Esc (and at once for count < 1). Null
// pointers show as empty rows.
int list_field(const char* const* items, int count, int text_attr, int frame_attr);
// Rows 6 to 19: cleared, then item first + k on row 6 + k where it exists.
void list_draw_rows(const char* const* items, int first, int text_attr, int count);
// Column L as the frame line, with the marker arrow on row.
void list_draw_marker(int row);
void list_help();

}  // namespace tk
