// Free texts: a plain text file that a pupil wrote, read into one item per word and a table
// of its lines, which the correction screen shows around the current word.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos.h"

namespace dg {

constexpr int FREE_TEXT_LINES = 300;
constexpr int FREE_TEXT_LINE_LEN = 60;    // a line buffer holds 60 characters and a NUL
constexpr int FREE_TEXT_PIECE_LEN = 58;   // the reader stores at most 58
constexpr int FREE_TEXT_MAX_WORD = 26;    // a longer run of letters is no word

struct free_text_line {
    char buffer[FREE_TEXT_LINE_LEN + 1] = {};
    int16_t words = 0;  // words in this line and all lines before it
};

struct FreeTextState {
    std::vector<free_text_line> free_text_lines;  // allocated at start-up
    int16_t free_text_last = -1;                  // index of the last allocated entry
    int16_t free_text_line_count = 0;             // lines stored by the last reading
};
extern FreeTextState free_text;
void reset_free_text_state();

// 0: allocate the line buffers; 1: free them.
void dg_free_text_buffers(int flag);

int dg_is_sentence_mark(int c);
int dg_has_no_letter(const char* text);
// Every CR, LF and TAB becomes a blank.
void dg_blank_line_breaks(std::string& text);
// Every run of blanks becomes one blank.
void dg_collapse_blanks(std::string& text);
// TAB to blank, no blank before a sentence mark, a blank after one (not in a line of exactly
// 250 characters). 1 ok; 0 refused (a control character), after the format box.
int dg_normalise_text_line(std::string& line);
// Removes '-', '_', INNER_BLANK and '~'; 1 when the rest is not empty and only letters and
// blanks.
int dg_check_letters(char* text);
// 0 stored, 1 stored and the 300th word reached (the line cut after it), -1 table full.
int dg_store_text_line(std::string& line);
void dg_clear_word_table();

// The words of a line as the reader takes them: runs of 1 to 26 letters, each with its
// offset; a longer run is passed over.
struct TextWord {
    std::size_t offset;
    std::size_t length;
};
std::vector<TextWord> dg_text_words(const std::string& line);

// The lines of a free text as the reader takes them: trimmed, a word hyphenated at the line's
// end moved whole to the next line, 0x1A and form feeds as blanks, normalised, blanks collapsed; empty
// lines are passed over. The corrected-text writer reads the same lines, so both see the
// same words.
class FreeTextLineSource {
public:
    explicit FreeTextLineSource(pc::File& stream);
    enum Result { line = 0, end = 1, refused = 2, read_error = 3 };
    Result next(std::string& out);

private:
    bool raw_line(std::string& out);
    int peek() const { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_]) : -1; }
    std::string bytes_;
    std::size_t pos_ = 0;
    bool error_ = false;
    std::string carry_;
};

// 0 read, 1 refused (after its message), -1 read error.
int dg_read_free_text(pc::File& stream);

}  // namespace dg
