// The trainer's result files (*.FC in TAV_T): its report of figures and error groups on
// screen and printer, and the analysis of its words and kept spellings into a pupil error
// file that keeps the trainer mark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "trainer/exercise.h"

namespace dg {

struct TrainerResultState {
    tr::exercise_header trainer_head{};  // the head of the result file read last
    char report_path[51] = {};
};
extern TrainerResultState trainer_results;
void reset_trainer_result_state();

// b: at least 51 bytes. 1 chosen (also in scratch_text), 0 cancelled.
int dg_choose_trainer_file(char* b);
// Datei / Analysieren / MIRK, after the data root is ensured.
void dg_analyse_trainer_result();
// The analysis once the file is chosen: its words and kept spellings into the items, then
// the analysis run.
void dg_analyse_trainer_file(const char* path);
// Übung / MIRK-Übung auswählen.
void dg_trainer_report();

// The checks of the first 520 bytes, read as a pupil header: a surname that begins with a
// letter, 1 to 300 words, and names fit to become paths (an 8.3 word-file and base name,
// digits for the pupil and exercise numbers).
bool dg_trainer_header_ok(const std::vector<uint8_t>& head);

}  // namespace dg
