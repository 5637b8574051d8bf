// File helpers: line readers (plain and complemented), file tests, directory-entry kinds and
// the drives of the machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos.h"

namespace tk {

struct FileState {
    char drive_letters[27] = {};  // the drives present, in order ("CP")
};
extern FileState files;
void reset_file_state();

// drive_letters := the layer's drive table.
void file_scan_drives();

// Reads one line into buf (len + 1 bytes): CR skipped, LF ends it, a longer line comes in
// pieces of len characters. Returns the characters stored, or -1 after a read error (reported).
int file_read_line(char* buf, int len, pc::File& stream);
// The same, but the rest of a line longer than len is dropped: the next call reads the next line.
int file_read_whole_line(char* buf, int len, pc::File& stream);
// The same as file_read_line for complemented storage: every byte except CR and LF is taken as 0xFF - byte.
int file_read_inverted_line(char* buf, int len, pc::File& stream);
// One line of any length into out, CR skipped, complemented when inverted: 1 when LF ended
// it, 0 when the end of the file came first (out holds what stood before it, perhaps
// nothing), -1 after a read error (reported).
int file_read_text_line(std::string& out, pc::File& stream, bool inverted);
// The stream's bytes from where it stands, at most `most` of them; false after a read error
// (not reported).
bool file_read_all(pc::File& stream, std::size_t most, std::vector<uint8_t>& bytes);
// 1 when the file is not read-only, hidden or system and can be opened for reading.
int file_is_plain_readable(const std::string& path);
// 'v' directory, 'd' plain file, 'u' anything else.
char file_entry_kind(const pc::FindData& entry);

// Parts of a DOS path: "C:\A\B\NAME.EXT" gives "C:\A\B\", "NAME", ".EXT".
std::string path_dir(const std::string& path);
std::string path_stem(const std::string& path);
std::string path_ext(const std::string& path);
// The running program's own path in DOS form: the program drive's root and the name of the
// executable (at most 8 characters, upper case, fallback when there is none) with ".EXE".
std::string file_own_dos_path(const char* argv0, const char* fallback);

}  // namespace tk
