// The trainer's state as a whole: every module's state back to its start, for a new run (the
// toolkit, the graphics layer and the analysis have resets of their own).
#pragma once

namespace tr {

void reset_trainer();

}  // namespace tr
