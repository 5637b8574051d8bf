// Questions, fixed message boxes and helpers that several screens of the diagnosis program
// share.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace dg {

// A push-button box over the given lines and buttons (minimum width 0): the chosen button's
// index, or -1 for Esc.
int dg_button_box(std::initializer_list<const char*> lines,
                  std::initializer_list<const char*> buttons);
// A bar of buttons on row 23: the chosen button's index, or -1 for Esc.
int dg_button_bar(std::initializer_list<const char*> buttons, int min_width);
// A message box (style 1) over the given lines; the key code that closed it.
int dg_message_box(int row, int col, std::initializer_list<const char*> lines, int frame_attr,
                   int fill_attr, int text_attr);

// 0 screen, 1 printer, 2 cancel (also Esc).
int dg_ask_output_target();
// 0 save, 1 leave without saving (also Esc), 2 go on entering.
int dg_ask_abandon_entry();
// After a word file was loaded: 1 go on, 0 cancel. Esc asks again.
int dg_offer_item_list();
// A data directory is missing: 1 create it, 0 do not, -1 cancelled.
int dg_ask_make_dir(const char* path);
// The key help of the data-entry screen; the key code that closed it.
int dg_entry_key_help();

// DIKTAT1.#WN shows as DIK.#WN; a name with three characters or fewer before its point whole.
std::string dg_short_word_file_name(const char* name);

// The hint before the analysis workflows.
void dg_show_workflow_hint();
// A join or a free-text word would exceed the item length.
void dg_msg_word_too_long();
void dg_msg_format_error(const char* file_name);
void dg_msg_file_damaged();
void dg_msg_result_data_error();
// The hint before an evaluation list: kind 0 word, 1 error group, 2 subgroup.
void dg_list_hint(int kind);

}  // namespace dg
