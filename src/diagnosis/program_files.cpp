/*
 * Keeps the program's own path and the names derived from it: "P:\TAVO.EXE" gives P:\TAVO.INI,
 * P:\TAVO.HLP and P:\ZEP.EXE. dg_program_dir() reads the derived parameter path, so
 * dg_build_program_paths() has to run first.
 */
#include "diagnosis/program_files.h"

#include "diagnosis/data_paths.h"

namespace dg {

ProgramFileState program_files;

void reset_program_file_state() { program_files = ProgramFileState{}; }

void dg_build_program_paths(const std::string& own_path) {
    program_files.own_path = own_path;
    const std::string base = path_dir(own_path) + path_stem(own_path);
    program_files.param_path = base + ".INI";
    program_files.help_path = base + ".HLP";
    program_files.editor_path = path_dir(own_path) + "ZEP.EXE";
}

std::string dg_program_dir() { return path_dir(program_files.param_path); }

}  // namespace dg
