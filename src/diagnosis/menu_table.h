// The menus of the diagnosis program: titles, entries and the help key of each entry.
#pragma once

namespace dg {

constexpr int MENU_COUNT = 4;
constexpr int MENU_SPACING = 15;
enum Menu { MENU_DATEI, MENU_AUSWERTEN, MENU_UEBUNG, MENU_DIENST };

// Fills menu_titles and menu_columns.
void dg_build_menu_bar();
// The help key stored before entry item of menu runs; nullptr where the handler sets its own.
const char* dg_menu_help_key(int menu, int item);

}  // namespace dg
