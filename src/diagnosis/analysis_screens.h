// The evaluation lists on screen: the full analysis with its subgroups, the wrongly written
// words with the groups found in each, and the groups with errors with their words.
#pragma once

namespace dg {

void dg_choose_fine_group();                          // Gesamtanalyse
void dg_show_subgroups(int g);
void dg_draw_subgroups(int g, int first, int last);
void dg_word_groups_screen();                         // Wort <-> Fehlergruppen
void dg_word_groups_detail(int i);
void dg_group_words_screen();                         // Fehlergruppe <-> Wörter
void dg_group_words_viewer(int code);
// The earlier form of the group's word list, by display index in group_table; no menu calls it.
void dg_group_words_list_old(int index);

}  // namespace dg
