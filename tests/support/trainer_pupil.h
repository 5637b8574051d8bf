// The trainer's example pupil on gw1.#wx, run 9, number 999, as the exercise set-up leaves
// the header; the tests of both programs differ only in the name and the date.
#pragma once

#include <cstdio>

#include "trainer/exercise.h"

namespace th {

inline void set_trainer_pupil(tr::exercise_header& h, const char* surname, const char* date) {
    std::snprintf(h.title, sizeof h.title, "%s A  9 gw1", surname);
    h.title_mark = tr::TITLE_MARK;
    std::snprintf(h.surname, sizeof h.surname, "%s", surname);
    std::snprintf(h.first_name, sizeof h.first_name, "ANNA");
    std::snprintf(h.pupil_no, sizeof h.pupil_no, "999");
    std::snprintf(h.date, sizeof h.date, "%s", date);
    std::snprintf(h.run_no, sizeof h.run_no, "9");
    std::snprintf(h.word_file_name, sizeof h.word_file_name, "gw1.#wx");
    std::snprintf(h.file_name, sizeof h.file_name, "gw1999_9");
    h.trainer_flag = 1;
}

}  // namespace th
