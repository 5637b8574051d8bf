// The teacher's small pieces: the teacher-mode key prompt, the text-mode start screen, the
// pupil form, the take-over of a result file's pupil and the older set-up of a new exercise.
#pragma once

#include <cstdint>
#include <string>

namespace tr {

constexpr uint16_t TEACHER_KEY = 0x6F00;  // Alt+F8

// 2 when the teacher key closed the prompt, else 1.
int tr_teacher_prompt();
void tr_start_screen_text();
// 1 when tr_print_header(kind) printed, 0 when it did not.
int tr_print_header_ok(int kind);
// 0 the pupil's data were taken into the header, 1 cancelled.
int tr_pupil_dialog();
// Starts a new exercise for the pupil of an existing result file: 1 when the pupil's data
// were taken over, 0 after a message.
int16_t lies_schuelerpers_anleg(const std::string& path);
// The older set-up of a new exercise for the pupil in the header: 1 when the result file
// was written, 0 when cancelled or not written.
int16_t tr_new_exercise_old();

}  // namespace tr
