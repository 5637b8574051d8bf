// The fifteen word lists beside the trainer: their table, the chooser, loading a list into
// the word records, and the two menu items that show a list's words and its information text.
#pragma once

#include <array>
#include <string>

namespace tr {

constexpr int LIST_COUNT = 15;
constexpr int INFO_MAX_LINES = 500;
constexpr int INFO_LINE_LEN = 80;

struct word_list {
    const char* row_text;   // 35 characters: title, file name in angle brackets, a blank
    const char* file_name;  // also names the list's result file
};
extern const std::array<word_list, LIST_COUNT> word_lists;

enum ChooseMode { CHOOSE_PRACTISE = 1, CHOOSE_SHOW = 2, CHOOSE_INFO = 3 };

// The list index 0 to 14, or -1.
int tr_choose_list(int mode);
// 0 loaded, -1 for an index outside the table, a file that does not open, or a list that
// holds no word (refused with a box, since a session needs at least one word).
int tr_load_list(int index);
// The loaded words, numbered, in the text viewer.
void tr_list_words();
// The loaded list's information text in the text viewer; 0 shown, 1 missing or unreadable.
int tr_word_file_info();

// path of the information file of the loaded list (program directory, name up to '#', "inf").
std::string tr_info_path();

}  // namespace tr
