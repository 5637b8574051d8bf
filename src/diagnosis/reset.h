// The diagnosis program's state as a whole: every module's state back to its start, for a
// new run (the toolkit and the analysis have resets of their own).
#pragma once

namespace dg {

void reset_diagnosis();

}  // namespace dg
