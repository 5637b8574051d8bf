// The files of the trainer beside its executable, named from its own path.
#pragma once

#include <string>

namespace tr {

constexpr int PROGRAM_PATH_LEN = 50;

struct ProgramFileState {
    std::string own_path;    // DOS path of the program ("P:\MIRK.EXE"), at most 50 characters
    std::string font_path;   // VGA_HELV.FON beside it
    std::string param_path;  // its parameter file (.INI)
    std::string help_path;   // its help file (.HLP)
    std::string word_mask;   // "P:\*.#W*": the word lists lie beside the program
};
extern ProgramFileState program_files;
void reset_program_file_state();

// The font-file name (start-up step 2) and, from the same path, the other three (step 9).
void tr_build_font_path(const std::string& own_path);
void tr_build_program_paths();
// Drive and directory of the program, with its trailing backslash ("P:\").
std::string tr_program_dir();

}  // namespace tr
