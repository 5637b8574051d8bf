// Setting up an exercise: a new one (type, names, compartments, helps), the type choice of a
// stored one, and the exercise variables asked at every session start.
#pragma once

#include <cstdint>
#include <string>

namespace tr {

// Row texts of the type lists, by type number 1 to 13 (index 0 unused).
extern const char* const type_rows[14];

// Type index 0 to 10, or -1 when cancelled (all data is then cleared).
int tr_new_exercise();
// The type list of a new exercise; label receives the chosen row text (unchanged on -1).
int tr_choose_type_new(std::string& label);
// The type choice for a stored exercise; a type index or -1.
int tr_choose_type_resume();
// skip_help 1 at a session start, 0 from the word step's Esc box. 0 start or go on, 1 the
// pupil cancelled at a session start (all data is then cleared).
int tr_exercise_variables(int skip_help);
// The presentation parameter of the current type at the given row: 1 done, 0 Esc.
int tr_timing_input(int row);
// The spelling-help and graphic-help questions: 1 done, 0 Esc.
int tr_help_questions();

// A number field at (row, col) asked again until a value in lo..hi comes; false after Esc.
bool tr_read_number(int row, int col, int width, int lo, int hi, int16_t& value);
// A help answer as " ja" or " nein" after its label at row, column 20.
void tr_show_help_line(int row, const char* label, int16_t on);
// file_name, title and the marks of a set-up exercise.
void tr_finish_header();

// 1 when the loaded list's first word has parts, so the part-based types are offered.
bool tr_words_have_parts();

}  // namespace tr
