// The name of a corrected free text in WORT_D: "%s_%s.#FT" of the source's first three
// characters and the exercise number; when that text exists and the teacher does not want it
// overwritten (another pupil's text of the same name), another name, so that no correction
// is lost.
#pragma once

#include <string>

namespace dg {

// The name (8.3, upper case) to write the corrected text under, or "" when the teacher gave
// none. pattern: the name of the pattern, as AUF_3.#FT.
std::string dg_corrected_text_name(const std::string& pattern);

}  // namespace dg
