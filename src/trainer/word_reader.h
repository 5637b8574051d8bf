// The trainer's reading of a word file: words of letters, part marks and inner blanks,
// separated by anything else, so the line structure does not matter.
#pragma once

#include <string>

#include "platform/dos.h"

namespace tr {

// Reads the next word into text (WORD_FIELD bytes). An empty text means no word: a
// separator, the end of the file, or a word refused (too long or too many parts) after its
// box. complemented: every byte is complemented before it is looked at.
void tr_read_word(char* text, pc::File& stream, bool complemented);
// Reads the word file into the word records; 0 done, 1 the file did not open (reported).
int tr_read_word_file(int mode, const std::string& path);
// A word file is complemented when its extension holds "#WX", in any case.
bool tr_is_complemented(const char* file_name);

}  // namespace tr
