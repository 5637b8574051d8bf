// The data-entry screen: the items of word_table in a scrolling list, one row at a time open
// in an entry field. Mode 0: model word beside the pupil's spelling typed by the teacher;
// mode 1: the pupil's word beside the correction.
#pragma once

namespace dg {

constexpr int ENTRY_COLUMN = 43;
constexpr int ENTRY_FIRST_ROW = 7;

// 0 save and analyse, 1 leave without saving. The texts are changed in place.
int dg_item_entry_screen(int mode);
// Clears the list rows and draws the items top to last.
void dg_draw_entry_rows(int top, int entry_col, int first_row, int last, int mode);

}  // namespace dg
