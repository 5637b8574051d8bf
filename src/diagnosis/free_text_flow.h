// Datei / Analysieren / Freier Text: a pupil's text file read into items, corrected by the
// teacher, written as a corrected text and analysed.
#pragma once

namespace dg {

// text_path: the menu loop's second path buffer (51 bytes).
void dg_free_text_entry(char* text_path);

}  // namespace dg
