// The pupil of the work at hand: a known pupil chosen by one of the pupil's error files (the
// test date asked, the next free exercise number taken), or a new pupil's base data typed
// into a form; and the path of the pupil's note file.
#pragma once

namespace dg {

constexpr int PUPIL_PATH_LEN = 50;  // path buffers hold 51 bytes

// -1 cancelled, 1 a new pupil is wanted, 0 a file was chosen (its path in result).
int dg_choose_pupil_file(char* result, const char* pattern);
// From the chosen pupil error file in path: names, class and number into the header, the
// test date asked, and the path of the next free exercise in path. 1 done, 0 not.
int dg_next_exercise_name(char* path, int mode);
// 0 base data taken and the file name is free, 1 cancelled.
int dg_new_pupil_dialog();
// The pupil of a new analysis: a pupil error file chosen and its next exercise taken, or a
// new pupil's base data. 1 the header holds the pupil and the name of the file to write.
int dg_take_pupil(char* pupil_path);
// notes_path := the note file of the header's base name, or "*.*" in the notes directory.
void dg_build_notes_path();

// The header's list line from its fields, with the name chooser's mark after it.
void dg_build_list_line();
// A new analysis starts from the pupil's base data only: nothing of the file it came from.
void dg_clear_analysis_fields();

}  // namespace dg
