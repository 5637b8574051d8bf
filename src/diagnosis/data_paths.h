// The data root of the diagnosis program, the three file masks built from it and the names of
// the files in use.
#pragma once

#include <string>

#include "toolkit/files.h"

namespace dg {

struct DataPathState {
    std::string data_root;
    std::string word_mask;   // root\WORT_D\*.#WN
    std::string pupil_mask;  // root\TAV_D\*.FD, or the pupil error file last written
    std::string notes_mask;  // root\NOTIZ_D\*.NOT
    std::string notes_path;  // the note file of the current pupil file
    std::string current_word_file = "unbenannt";
    std::string current_pupil_file = "unbenannt";
};
extern DataPathState paths;
void reset_data_path_state();

// data_root := root; the three masks are built from it.
void dg_set_data_root(const std::string& root);
// The part of the file's directory before its first component dir ("TAV_D", any case), as
// written; a drive alone has no backslash ("C:"). "" when no component is dir.
std::string dg_root_before(const std::string& path, const char* dir);
// The data root becomes the part of the file's directory before its first component dir
// ("WORT_D"), upper-cased; a file outside any such directory leaves the root as it is.
void dg_move_root_before(const std::string& path, const char* dir);
// root\sub, without a second backslash when the root ends with one.
std::string dg_root_subdir(const std::string& root, const char* sub);

using tk::path_dir;
using tk::path_ext;
using tk::path_stem;

// A character DOS allows in a file name (letters, digits, bytes from 128 and ! # $ % & ' ( )
// - @ ^ _ ` { } ~), so never a separator, a drive colon, a point or a wildcard.
bool dos_name_char(unsigned char c);
// A plain 8.3 name: 1 to 8 name characters, optionally a point and 1 to 3 more.
bool dos_file_name(const char* name);

}  // namespace dg
