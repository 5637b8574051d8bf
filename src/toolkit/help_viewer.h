// The help viewer: one context of the program's help file, page by page, in a framed window;
// with an empty context the user picks one from the file's index first.
#pragma once

#include <string>

namespace tk {

struct HelpFile;

// Always 0. The context is copied (cut to 15 characters, upper case); flag has no effect.
int hlp_show(const char* help_path, const char* context, int flag);
// kind 0 file cannot be opened, 1 not a help file, 2 context not found; waits for a key.
void hlp_error(int kind);
// One body line straight into the page from (row, col), with the help file's in-line bytes
// (blanks for 0x02, 0x07, 0x09; colour of the next character); clipped at the frame.
void hlp_put_line(int row, int col, const char* text, int attr);

// The chooser: the chosen key with its point, or "" (Esc, or no key for the letter).
std::string hlp_choose_context(int count, const HelpFile& file);
// Above 45 keys: the letter box. The key word tells the letter; 0 after Esc.
int hlp_choose_letter();
// Writes keys[first .. last] three to a row and sets the hot areas; the number written.
int hlp_layout_keys(const char* const* keys, int first, int last);
// Moves the bar over the count keys written; the key under it with its point, or "".
std::string hlp_choose_key(const char* const* keys, int count);

}  // namespace tk
