// The corrected free text (*.#FT in WORT_D): the text line by line as the reader took it,
// each word the pupil wrote wrongly replaced by the teacher's correction; and the way back,
// which puts the pupil's spellings in again.
#pragma once

#include <cstdint>
#include <string>

namespace dg {

// Where item text `word` stands in line at or after from as a whole word (no letter touching
// it on either side); a blank or INNER_BLANK of the word matches a blank, INNER_BLANK or line
// break of the line. npos when it does not; length gets the length of the match.
std::size_t dg_find_item_text(const std::string& line, const char* word, std::size_t from,
                              std::size_t& length);

// path: 51 bytes holding the source text's path; afterwards the path of the *.#FT file.
// 1 written (also after a write error, which was reported), 0 not.
int dg_write_corrected_text(char* path);
// One line of a corrected text with the pupil's spellings put back; item runs on across the
// lines of one output. Always 0.
int dg_restore_pupil_spellings(std::string& line, int16_t* item);

}  // namespace dg
