// The dialog that sets the directory of the result files.
#pragma once

namespace tr {

// 1 when a new results directory was accepted, -1 when the dialog was left with Esc. A
// changed directory is saved in the parameter file.
int tr_results_path_dialog();

}  // namespace tr
