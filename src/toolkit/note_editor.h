// The note editor: a note of up to 100 lines of 70 characters in a full-width window, edited
// line by line, with line operations, the clipboard, printing, saving (the previous file kept
// as *.NO$) and a key help.
#pragma once

#include <string>

namespace tk {

// Edits the note file `name` (changed in place by the name check) with text attribute a and
// frame attribute b. Returns when the teacher saved or chose to close without saving; a save
// that fails keeps the editor open with the text.
void note_editor(std::string& name, int a, int b);

// The close question; 1 close without saving, 0 go on editing.
int note_confirm_close(bool note_empty);
void note_help();
void note_msg_full();

}  // namespace tk
