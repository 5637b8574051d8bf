// The select box: the general form dialog of both programs. The caller lays out edit fields,
// one-of-many choices and push buttons in select_items; the box adds "Ok, weiter",
// "Abbruch" and "Hilfe" below them.
#pragma once

#include <array>
#include <cstdint>

namespace tk {

constexpr char ITEM_EDIT = 'E';
constexpr char ITEM_BUTTON = 'S';
constexpr char ITEM_CHOICE = 'W';
constexpr int MAX_SELECT_ITEMS = 20;
constexpr int SELECT_STANDARD_BUTTONS = 3;
constexpr int SELECT_LABEL_LEN = 42;
constexpr int SELECT_TITLE_LEN = 78;

struct select_item {
    int16_t row = 0;
    int16_t col = 0;          // label column; a choice's mark "< >" stands at col - 4
    char kind = 0;            // ITEM_EDIT, ITEM_BUTTON, ITEM_CHOICE
    char group = 0;           // choices of one letter form a group; 0 none
    int16_t state = 0;        // choice: 1 chosen; edit: 1 confirmed
    char* buffer = nullptr;   // edit: the caller's text (max_len + 1 bytes)
    char input_kind = 0;      // edit: 's', 'i', 'a', 'd'
    char spare = 0;
    int16_t max_len = 0;      // edit: field width, at most 80
    char label[SELECT_LABEL_LEN] = {};  // display string, 0x9F before the hot letter
    uint16_t hot_key = 0;     // the Alt key word that activates the item
};

struct SelectBoxState {
    std::array<select_item, MAX_SELECT_ITEMS> select_items{};
    char select_title[SELECT_TITLE_LEN + 1] = {};
    // The item that had the focus last, to give it its colour back.
    int focus_row = 0, focus_col = 0, focus_len = 0;
    int count = 0;  // entries of the box that runs now
};
extern SelectBoxState sel;
void reset_select_box_state();

// Fill one caller item (the other fields are cleared).
void sel_set_choice(int index, int row, int col, char group, int chosen, const char* label,
                    uint16_t hot_key);
void sel_set_edit(int index, int row, int col, const char* label, uint16_t hot_key, char* buffer,
                  char input_kind, int max_len);
void sel_set_button(int index, int row, int col, const char* label, uint16_t hot_key);

// count = the caller's items + 3. Returns 1 "Ok, weiter" with every edit item confirmed,
// 0 "Ok, weiter" with an edit item never confirmed, -1 cancelled.
int SELECT_BOX(int count);
// Appends the standard buttons and fills hot_areas; -1 when count exceeds 20.
int sel_layout(int count);
void sel_draw(int count);
// 1 when the field's text was taken into its buffer, 0 on Esc.
int sel_edit_item(int index, int* alt_exit);
int sel_all_confirmed(int count);
void sel_choose_in_group(int index, char group, int count);
void sel_help();
// The keyboard and mouse lines of the help (the file selector shows them too).
constexpr int SEL_HELP_LINES = 13;
const char* const* sel_help_lines();

}  // namespace tk
