// The file selector: a Name field, a three-column file list, a list of directories and
// drives and the buttons Ok / abbrechen / Hilfe. It returns the chosen or typed path.
#pragma once

#include <string>
#include <vector>

namespace tk {

constexpr int SELECTOR_PATH_LEN = 50;  // the result and the shown directory
constexpr int SELECTOR_MASK_LEN = 12;
constexpr int MAX_SELECTOR_ENTRIES = 1001;  // per list

enum class BarList { none, files, dirs };

struct FileSelectorState {
    std::string result;     // the Name text, the dialog's result
    std::string shown_dir;  // upper case, as shown on row 7
    std::string mask = "*.*";
    int must_exist = 0;
    // Entries: names padded with blanks to 12 characters, sorted by bytes.
    std::vector<std::string> files, dirs;
    int file_top = 0, dir_top = 0;  // first shown entry; the file list's moves in threes
    int file_bar_row = 11, file_bar_col = 10, dir_bar_row = 11;
    BarList bar = BarList::none;  // the list that holds the bar
    bool reread = false;          // a new directory is shown
    std::string last_path;
};
extern FileSelectorState selector;
void reset_file_selector_state();

// start_dir: empty or longer than 38 characters, the current directory; name: the suggested
// name (empty or longer than 12: "*.*"); mask: the list mask (the same rule); must_exist 1:
// a typed file must exist; new_name: the suggested name is one for a file still to be written,
// shown without the not-found message. Returns the path, or "" when cancelled.
std::string f_choose_file(const std::string& start_dir, const std::string& name,
                          const std::string& mask, int must_exist, bool new_name = false);

// Reads the directory of pattern (drive, directory and list mask) into both lists.
void f_read_dir(const std::string& pattern);

}  // namespace tk
