#include "trainer/reset.h"

#include "trainer/card_box.h"
#include "trainer/exercise.h"
#include "trainer/homework.h"
#include "trainer/judge.h"
#include "trainer/program.h"
#include "trainer/program_files.h"

namespace tr {

// A module with state of its own adds its reset here.
void reset_trainer() {
    reset_trainer_state();
    reset_judge_state();
    reset_homework_state();
    reset_card_box_state();
    reset_program_state();
    reset_program_file_state();
}

}  // namespace tr
