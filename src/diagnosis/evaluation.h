// The data the evaluation screens work on, read back from a pupil error file.
#pragma once

namespace dg {

// Clears the evaluation data; the header is part of it.
void dg_clear_analysis();

}  // namespace dg
