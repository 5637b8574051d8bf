// The two ways to the data-entry screen from the menu: a new test of a pupil (word file,
// pupil, entry, analysis) and the change of a pupil error file already written.
#pragma once

namespace dg {

// The start of a new test of a pupil: data root, word file, pupil, the panel and the notes
// path. false when the teacher stopped on the way.
bool dg_prepare_new_test(char* pupil_path);
// Datei / Analysieren / TAVO, after the workflow hint. pupil_path is the menu loop's first
// path buffer (51 bytes).
void dg_own_test_entry(char* pupil_path);
// Datei / Ändern.
void dg_change_pupil_data();

}  // namespace dg
