// The text of a note: up to 100 lines of up to 70 characters, and the line operations of the
// note editor on it (insert, delete, split, join, paste), apart from any screen.
#pragma once

#include <string>
#include <vector>

namespace tk {

constexpr int NOTE_MAX_LINES = 100;
constexpr int NOTE_LINE_LEN = 70;

struct NoteText {
    std::vector<std::string> lines{""};  // lines 0 to last; an empty note is one empty line
    bool cut_on_reading = false;         // the file held more than fits

    int last() const { return static_cast<int>(lines.size()) - 1; }
    bool full() const { return static_cast<int>(lines.size()) >= NOTE_MAX_LINES; }
    bool empty() const { return lines.size() == 1 && lines[0].empty(); }
};

// An empty line at `at`, the lines from there moving down; false (nothing changed) when the
// note is full.
bool note_insert_line(NoteText& note, int at);
// Removes the line; a note of one line keeps it, emptied.
void note_delete_line(NoteText& note, int line);
// Cuts the line at pos and puts the rest on a new line below; false when pos is at or beyond
// the line's end, the rest is blank or the note is full.
bool note_split_line(NoteText& note, int line, int pos);
// Removes the line's trailing blanks, then moves as much of the next line up to pos (padded
// with blanks) as fits; a next line used up is deleted. false when nothing moved: pos inside
// the text, no or an empty next line, no room.
bool note_join_line(NoteText& note, int line, int pos);

enum class PasteResult { nothing, too_long, pasted };
// Puts the clipboard into the line at pos (the line padded with blanks up to pos).
PasteResult note_paste(NoteText& note, int line, int pos, const std::string& clipboard);

}  // namespace tk
