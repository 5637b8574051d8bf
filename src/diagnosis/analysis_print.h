// The printouts of the evaluations: the printer prompt, the job header (title, underline and
// the pupil block, also for the text viewer's printing), the full analysis and the
// word-to-groups assignment with its sheets.
#pragma once

#include <cstdint>

#include "toolkit/print_job.h"

namespace dg {

constexpr int GROUP_TITLE_LEN = 80;

struct AnalysisPrintState {
    char group_print_title[GROUP_TITLE_LEN + 1] = {};  // the group the word viewer shows
};
extern AnalysisPrintState analysis_print;
void reset_analysis_print_state();

// Print types of the job header.
constexpr int PRINT_FINE_ANALYSIS = 2;
constexpr int PRINT_WORD_OUTPUT = 4;
constexpr int PRINT_SHORT_ANALYSIS = 6;
constexpr int PRINT_TRAINER_SHORT = 7;
constexpr int PRINT_TRAINER_ALL = 8;
constexpr int PRINT_TEST_TEXT = 9;

// 1 printer ready and the job started, 0 abandoned.
int dg_printer_prompt();
// 0 go on printing, 1 abandon.
int dg_print_header(int type);
// The text viewer's hook: the job header of its print kind.
int dg_viewer_print_header(int print_kind);
void dg_print_fine_analysis();
void dg_print_word_groups();
// A new sheet when the line counter says so. 1 when the printer stream reports an error.
int dg_print_page_break(int16_t* lines, int16_t* sheet);
// Before each further line of a printout: a critical error given up, or the stream in error,
// asks the I/O-error prompt. true when the printout goes on.
bool dg_print_may_go_on();
// The end of a job (page_end null: abandoned without one): everything out, and the next job
// starts without the old error.
void dg_end_print_job(const char* page_end);

}  // namespace dg
