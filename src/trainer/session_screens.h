// The two screens of a session besides the words: the greeting before the first word and the
// information window on F3.
#pragma once

namespace tr {

// Greets the pupil by first name with the exercise type; waits for a key or a click.
void tr_welcome_screen();
// The exercise, its helps and the session's figures so far in a window; waits for a key or
// a click. The window's place is fixed; row and col place the lines in it.
void tr_exercise_info(int row, int col);

// The spaced type line of the welcome screen for type 1 to 12, "" for any other.
const char* tr_welcome_type_line(int type);
// " Übung: ... " for type 1 to 13, "" for any other.
const char* tr_info_type_line(int type);

}  // namespace tr
