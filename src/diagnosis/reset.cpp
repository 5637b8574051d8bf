/*
 * Calls the reset of one module after another, so that a new run does not start with the last
 * run's pupil header or declined directories. The header and the root dialog are reset by
 * assigning a default-constructed struct, which makes the initial values in their declarations the
 * start values; a field added there needs no change here.
 */
#include "diagnosis/reset.h"

#include "diagnosis/analysis_print.h"
#include "diagnosis/copy_service.h"
#include "diagnosis/data_paths.h"
#include "diagnosis/error_records.h"
#include "diagnosis/evaluation.h"
#include "diagnosis/free_text.h"
#include "diagnosis/help_hook.h"
#include "diagnosis/program.h"
#include "diagnosis/program_files.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/root_dialog.h"
#include "diagnosis/test_text.h"
#include "diagnosis/text_context.h"
#include "diagnosis/trainer_results.h"
#include "diagnosis/word_file.h"
#include "diagnosis/word_table.h"

namespace dg {

// A module with state of its own adds its reset here.
void reset_diagnosis() {
    reset_analysis_print_state();
    reset_copy_service_state();
    reset_data_path_state();
    reset_error_record_state();
    reset_evaluation_state();
    reset_free_text_state();
    reset_help_hook_state();
    reset_program_state();
    reset_program_file_state();
    reset_pupil_header();
    reset_root_dialog_state();
    reset_test_text_state();
    reset_text_context_state();
    reset_trainer_result_state();
    reset_word_file_state();
    reset_word_table_state();
}

}  // namespace dg
