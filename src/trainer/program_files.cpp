/*
 * Derives the font, parameter and help file names and the word-list mask from the program's own
 * path, which tr_build_font_path must have stored before the other functions read it.
 */
#include "trainer/program_files.h"

#include "toolkit/files.h"

namespace tr {

ProgramFileState program_files;

void reset_program_file_state() { program_files = ProgramFileState{}; }

void tr_build_font_path(const std::string& own_path) {
    program_files.own_path = own_path.substr(0, PROGRAM_PATH_LEN);
    program_files.font_path = tk::path_dir(program_files.own_path) + "VGA_HELV.FON";
}

void tr_build_program_paths() {
    const std::string& own = program_files.own_path;
    // "P:\MIRK.EXE" gives "P:\MIRK", hence "P:\MIRK.INI" and "P:\MIRK.HLP".
    const std::string base = tk::path_dir(own) + tk::path_stem(own);
    program_files.param_path = base + ".INI";
    program_files.help_path = base + ".HLP";
    program_files.word_mask = tk::path_dir(own) + "*.#W*";
}

std::string tr_program_dir() { return tk::path_dir(program_files.own_path); }

}  // namespace tr
