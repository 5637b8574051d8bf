// The session history of an exercise (*.GSF beside its result file): one head with the pupil
// and the exercise, then one record of the figures per session, all as blank-padded text
// without separators. The listing on the screen and its printout.
#pragma once

#include <cstddef>
#include <string>

namespace tr {

// What the fixed widths let a reader take back: each text field one byte longer than its
// width. A text of its field's full width or longer (a first name of 10 or more characters)
// and any blank inside a text run into the neighbouring fields on reading; so does a number
// of four digits. The writer stays exact all the same.
struct history_head {
    char file_name[10] = {};
    char surname[20] = {};
    char first_name[11] = {};
    char pupil_no[5] = {};
    char list_prefix[5] = {};  // the first three characters of the word-file name
    char run_no[3] = {};
    int word_count = 0;
    int compartments = 0;
    int state = 0;
};

struct history_record {
    char date[10] = {};
    int type = 0;
    int words_worked = 0;
    int minutes = 0;
    int passes_per_minute = 0;
    int errors = 0;
    int passes_and_corrections = 0;
    int passes = 0;
    int corrections = 0;
    int f2_presses = 0;
    int fq1 = 0;
    int fq2 = 0;
    int points = 0;
};

// A history file read for listing, with the reading position.
struct history_file {
    std::string bytes;
    std::size_t pos = 0;
};

// The path: the results directory, the exercise's file name and ".GSF".
std::string tr_history_path();
// The texts the writer produces for the exercise in memory and its last session.
std::string tr_format_history_head();
std::string tr_format_history_record();
// Fields converted, as the run time's formatted read counts them: -1 when the bytes end
// before the first field.
int tr_scan_history_head(history_file& file, history_head& head);
int tr_scan_history_record(history_file& file, history_record& record);

// 0 written, 1 the file could not be opened (after the messages).
int tr_write_history();
// 1 when no file was chosen or it could not be opened, else 0.
int tr_history_view();
// Prints the history from its start and leaves the position there; returns 0.
int tr_print_history(history_file& file);

}  // namespace tr
