// The items of the menu Auswerten that work on a loaded pupil error file.
#pragma once

namespace dg {

void dg_menu_choose_file();       // Ausgabedatei bestimmen
void dg_menu_short_analysis();    // Kurzanalyse
void dg_menu_fine_analysis();     // Gesamtanalyse
void dg_menu_word_groups();       // Wort <-> Fehlergruppen
void dg_menu_group_words();       // Fehlergruppe <-> Wörter

}  // namespace dg
