// The menus of the diagnosis program: each entry carries its text, its help key and its
// handler together, so that no entry can run another's handler or show another's help page.
#pragma once

namespace dg {

constexpr int MENU_COUNT = 4;
constexpr int MENU_SPACING = 15;
enum Menu { MENU_DATEI, MENU_AUSWERTEN, MENU_UEBUNG, MENU_DIENST };

using MenuHandler = void (*)();

struct MenuEntry {
    const char* text;
    const char* help_key;  // stored before the handler runs; nullptr: the handler sets its own
    MenuHandler handler;   // nullptr: not part of this program yet
};

// Fills menu_titles and menu_columns.
void dg_build_menu_bar();
// Entry item of menu, nullptr outside the menus.
const MenuEntry* dg_menu_entry(int menu, int item);
// Stores the entry's help key and runs its handler; nothing outside the menus.
void dg_run_menu_entry(int menu, int item);

}  // namespace dg
