// The files of the diagnosis program beside its executable, named from its own path.
#pragma once

#include <string>

namespace dg {

struct ProgramFileState {
    std::string own_path;     // DOS path of the program ("P:\TAVO.EXE")
    std::string param_path;   // its parameter file (.INI)
    std::string help_path;    // its help file (.HLP)
    std::string editor_path;  // the exercise-text editor ZEP.EXE beside it
};
extern ProgramFileState program_files;
void reset_program_file_state();

// Derives the three names from the program's own path (drive, directory, name, extension).
void dg_build_program_paths(const std::string& own_path);
// Drive and directory of the program, with its trailing backslash ("P:\").
std::string dg_program_dir();

}  // namespace dg
