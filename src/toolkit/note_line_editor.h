// The note line editor: one line of a note edited in place on the screen, with word moves,
// delete to the end of the line and a marked column range that goes to the shared clipboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tk {

constexpr int NOTE_FIRST_COL = 5;
constexpr int NOTE_LAST_COL = 74;

struct NoteState {
    std::string clipboard;  // kept for the whole program run
    int mark_start = -1;    // screen columns of the marking in the cursor row, -1 none
    int mark_end = -1;
};
extern NoteState note_state;
void reset_note_state();

// Edits the line at (row, NOTE_FIRST_COL) in 70 columns; col is the cursor column, read and
// updated. mode 1 starts in insert mode, 0 in overwrite mode, 2 or more in overwrite mode that
// Ins cannot change. Ends on Esc, Enter, Tab, Ctrl-Y, a click or one of exit_keys (Del and Ins
// only with Alt or Shift held); alt_exit tells whether an exit key came with Alt or Shift.
// key_word holds the key that ended it. Returns the text without its trailing blanks, "" when
// blank. Control characters are never typed into the text.
std::string note_line_editor(int row, int& col, const std::string& line, int attr, int mode,
                             bool& alt_exit, const std::vector<uint16_t>& exit_keys);

// Start of the next / previous word after a blank (a letter follows it), -1 when none.
int note_word_right(const std::string& text, int pos);
int note_word_left(const std::string& text, int pos);

// Ctrl-A / Ctrl-E (key_word tells which) at cursor column col of the row.
void note_mark_key(int row, int col, int first_col, int last_col);
void note_mark_cells(int row, int from, int to);
void note_unmark_cells(int row, int from, int to);
// The marked part of the row as shown, without trailing blanks, into the clipboard; the marks
// are cleared.
void note_copy_marked(int row);

}  // namespace tk
