// Auswerten / Test-/Übungsdatei ausgeben: the text of the loaded analysis's test, page by
// page, with the words the pupil wrote wrongly bright on the screen and underlined on paper;
// a corrected free text also as the pupil wrote it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/dos.h"

namespace dg {

constexpr int TEXT_MARKS = 40;
constexpr int TEST_TEXT_WIDTH = 71;  // an output line holds at most 71 characters

// Output kinds.
constexpr int TEXT_WORD_FILE = -1, TEXT_UNCORRECTED = 0, TEXT_CORRECTED = 1;

struct TextMarks {
    std::array<int16_t, TEXT_MARKS> start{};
    std::array<int16_t, TEXT_MARKS> length{};
};

struct TestTextState {
    int16_t word_cursor = 0;  // the item the next word of the text must be
    std::string carried;      // that item's part hyphenated at the end of the line before
};
extern TestTextState test_text;
void reset_test_text_state();

// How the words of a line are read. hyphens: by the word-file reader's '-' rules ("Fahr-rad"
// is one word); joins_next: a '-' at the line's end joins its last word with the next line's
// first ("Haus-" / "tür").
struct LineWords {
    bool hyphens = false;
    bool joins_next = false;
};

// Auswerten / Test-/Übungsdatei ausgeben, once an analysis is loaded. 0 shown, 1 not.
int dg_output_test_text();
// The menu entry: an analysis loaded first.
void dg_menu_test_text();
void dg_print_test_text(pc::File& file, const std::string& path, int kind, bool inverted);
// The words of one line matched with the items in order: their starts, and a length for each
// word written wrongly (the part of a hyphenated word in this line counts as a word). The
// number of words, or -1 after the mismatch box.
int dg_mark_test_words(TextMarks& marks, std::string& line, int line_index, LineWords rules = {});
// Removes '_', control characters and the bytes from 0x9E up except 0xDB and ß.
void dg_clean_text_line(std::string& line);
// path: up to 80 characters. 0 another file chosen (path replaced), 1 cancelled.
int dg_locate_word_file(std::string& path);
void dg_msg_text_mismatch();

}  // namespace dg
