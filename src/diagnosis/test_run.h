// Übung / Test-Übung durchführen: the pupil types the answers of a test at the keyboard, one
// item after the other, may look them through in a list, and the analysis run follows.
#pragma once

namespace dg {

// pupil_path: the menu loop's buffer for the pupil error file (51 bytes).
void dg_test_run(char* pupil_path);
// 0 the last item was answered; 1 cancelled, or no item.
int dg_test_entry();
// 1 run the analysis, 0 do not.
int dg_test_review();
// 0 weitermachen, 1 abbrechen, -1 Esc.
int dg_ask_test_interrupted();

}  // namespace dg
