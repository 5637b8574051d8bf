// TAVO's notes: the note file of the current pupil file, and any note file of NOTIZ_D.
#pragma once

namespace dg {

// The note editor on notes_path, the note of the current pupil file (the entry screen's
// Alt-N and the Notizen buttons of the evaluations).
void dg_open_notes();
// Auswerten / Notizdateien: a note file of NOTIZ_D chosen (or a new name typed) and edited.
// Only .NOT names are taken, so no other file can be overwritten as a note.
void dg_notes_files();

}  // namespace dg
