// A practice session of the loaded exercise: the start, the loop of word steps with the
// break question every ten minutes, the three ends and the saving of the results.
#pragma once

#include <cstdint>

namespace tr {

constexpr int64_t PRACTICE_REMINDER_MS = 600000;

enum class SessionEnd {
    finished,     // the scheduler has no word left
    by_pupil,     // <beenden> in the Esc box
    ten_minutes,  // <Übung beenden> in the break question
};

// Runs one session of exercise type 1 to 13 after the exercise variables.
void tr_start_session(int type);
void tr_run_session();
// Figures, the AUSWAHL type restored, the result file written; a session ended by the pupil
// with no word left counted saves nothing and clears the exercise.
void tr_end_session(SessionEnd how);
// 1 after a message when the first word record is empty, else 0.
int16_t tr_check_exercise_data();

}  // namespace tr
