// The name chooser: one file of a group (a path pattern such as "C:\DATEN\TAV_D\*.FD") is
// chosen by the name stored at the start of each file, twenty names a page, with a box to
// change the search path.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tk {

constexpr int MAX_NAMED_FILES = 1050;
constexpr int NAMED_PATH_LEN = 50;   // a pattern or a file's full path
constexpr int STORED_NAME_LEN = 25;
constexpr int NAMES_PER_PAGE = 20;
constexpr uint8_t STORED_NAME_MARK = 0x1E;  // follows the 25 name bytes in mode 'C'
constexpr const char* OTHER_NAME_RESULT = "::";

struct named_file {
    std::string path;  // drive, directory, name and extension
    std::string name;  // the stored name, at most 25 bytes
};

struct NameChooserState {
    std::vector<named_file> names;  // sorted by name
    std::string pattern;            // the search pattern while the chooser runs
    char mode = 'C';
    int other_name = 0;
};
extern NameChooserState chooser;
void reset_name_chooser_state();

// Returns the chosen file's path, "::" for "anderer Name" / "neue Datei", "" when cancelled.
// pattern is the caller's buffer (at least 51 bytes); a changed search path is written back.
// mode 'C': the name is the first 25 bytes, followed by 0x1E; 'R': the first text line.
std::string f_manage(char* pattern, int other_name, char mode);

// The not-found box for a path.
void not_found(const char* path);

// Fills chooser.names from the files of pattern; the count, or -1 when no name was found.
int f_scan_named_files(const std::string& pattern);
// The stored name of one file in the given mode; false when the file is to be skipped.
// A file that cannot be opened is reported.
bool f_read_stored_name(const std::string& path, char mode, std::string& name);
// The search-path box: 0 changed, 1 unchanged, -1 cancelled.
int f_change_search_path();

}  // namespace tk
