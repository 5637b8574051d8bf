// The figures of a session and of the whole exercise, condensed from the word records into
// exercise_header: passes, errors, corrections, words worked, the two error quotients,
// points, minutes.
#pragma once

#include <cstdint>

namespace tr {

// The session figures but minutes, passes per minute and F2 presses; added to the cleared
// figures of the session start.
void tr_session_figures();
// 1: the session minutes (at least 1); 2: also passes per minute.
void tr_session_minutes(int mode);
// The totals from every word record, the session minutes added to the total minutes.
void tr_total_figures();
// Points 0 to 15 for an FQ1 in per cent.
int16_t tr_points(int fq1);
// 1 after a message when the session has nothing to evaluate, else 0.
int16_t tr_check_eval_data();

// round(100 * part / whole), halves up; 0 when whole is not positive or part negative.
int16_t tr_percent(int part, int whole);

}  // namespace tr
