// Note files (*.NOT): text files of at most 100 lines of 70 characters, with the previous
// version kept as *.NO$; their reading, writing, name check and printout.
#pragma once

#include <string>

#include "toolkit/note_text.h"

namespace tk {

// Reads the note into `note` (a TAB becomes a blank, a longer file line continues on the next
// note line, at most 100 lines: the too-long box, cut_on_reading set). The index of the last
// line read; -1 when none (a missing file silently, other errors with the error box), the note
// then left empty.
int note_read(const std::string& name, NoteText& note);

enum class NoteWrite { written, nothing_to_write, failed };
// Writes lines 0 to last, each with CR LF, after copying the file as it was to *.NO$. An empty
// note is not written (its box). On a failure (reported) the file and the backup are as they
// were before.
NoteWrite note_write(const std::string& name, const NoteText& note);

// A name with a wildcard becomes KEINNAME.N00 in its directory; a name whose directory does
// not exist keeps only its file name (the current directory), after a box that says so.
void note_fix_name(std::string& name);

// The note on the printer, after the ready prompt; nothing for an empty note.
void note_print(const std::string& name, const NoteText& note);

// The name of the note's backup: the same name with the extension NO$.
std::string note_backup_name(const std::string& name);

}  // namespace tk
