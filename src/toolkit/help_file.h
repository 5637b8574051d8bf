// Reading the help file: its index of keys with the offsets of their texts, and the text
// lines. The file is read whole (it is small); offsets count every line end as two bytes,
// which is what the bytes of a CR LF file are.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tk {

enum HelpError { HLP_CANNOT_OPEN = 0, HLP_BAD_FILE = 1, HLP_NOT_FOUND = 2, HLP_OK = -1 };

constexpr int HLP_CONTEXT_LEN = 15;
constexpr int HLP_INDEX_LINE_LEN = 40;
constexpr int HLP_LINE_LEN = 70;
constexpr unsigned char HLP_INDEX_END = 0x0F;
constexpr unsigned char HLP_PAGE_END = 0x14;
constexpr unsigned char HLP_TEXT_END = 0xF5;

struct HelpFile {
    std::string bytes;           // up to the first 0x1A
    std::size_t text_start = 0;  // the byte after the end-of-index line
    int point_count = 0;         // points in the index: one per key
};

// HLP_OK, HLP_CANNOT_OPEN or HLP_BAD_FILE.
int hlp_load(const std::string& dos_path, HelpFile& file);
// The same on bytes already read.
int hlp_parse(std::string bytes, HelpFile& file);
// Where the text of the context starts: the index line of exactly that key, else the first
// that begins with it. HLP_OK, HLP_BAD_FILE (a broken index line) or HLP_NOT_FOUND.
int hlp_find_context(const HelpFile& file, const std::string& context, std::size_t& start);
// The index keys without their point, as the chooser lists them (unsorted).
std::vector<std::string> hlp_index_keys(const HelpFile& file);
// One text line from pos (at most HLP_LINE_LEN bytes; a longer line goes on as the next);
// false at the end of the file.
bool hlp_read_line(const HelpFile& file, std::size_t& pos, std::string& line);
// The context as looked up: at most 15 characters, upper case.
std::string hlp_normal_context(const char* context);

}  // namespace tk
