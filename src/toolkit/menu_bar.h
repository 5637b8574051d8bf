// The pull-down menu bar: titles on row 0, a drop-down of entries under the chosen title, the
// key-help line on row 24. The program fills menu_titles and menu_columns once at start.
#pragma once

#include <cstdint>

namespace tk {

constexpr int MAX_MENUS = 6;
constexpr int MENU_TITLE_LEN = 12;
constexpr int MAX_MENU_ENTRIES = 15;
constexpr int MENU_ENTRY_LEN = 51;
constexpr int MENU_HOT_BASE = 100;  // drop-down results from here: a title or a hot letter

// The entries of one menu: display strings with 0x9F before the hot letter, all of one length.
struct menu_column {
    char entries[MAX_MENU_ENTRIES][MENU_ENTRY_LEN] = {};
    char spare = 0;
    int16_t count = 0;
};

struct MenuState {
    char menu_titles[MAX_MENUS][MENU_TITLE_LEN] = {};  // "ƒDatei "
    menu_column menu_columns[MAX_MENUS] = {};
};
extern MenuState menu;
void reset_menu_state();

// Returns menu + 256 * entry (both 0-based), or -1 when the user left with Esc or a click
// beside the bar.
int menu_bar(int menus, int spacing);
// Draws the bar and, when preselect is -1, lets the user choose a title. Returns the menu;
// key_word is Esc when the bar was left.
int menu_draw_bar(int row, int offset, int menus, int spacing, int spare, int preselect);
// The drop-down of menu m: an entry index (the caller looks at key_word), menus + j after a
// click on entry j, MENU_HOT_BASE + i after a click on title i or the hot letter of entry i,
// -1 after a click elsewhere.
int menu_drop_down(int row, int left, int menus, int spacing, int spare, int m);

}  // namespace tk
