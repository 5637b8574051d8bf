// The analysis run: every item of the word table through the analysis, the findings recorded,
// the summary figures set and the pupil error file written.
#pragma once

namespace dg {

void dg_analyse_items();

}  // namespace dg
