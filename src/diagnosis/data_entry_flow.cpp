#include "diagnosis/data_entry_flow.h"

#include <algorithm>

#include "diagnosis/analysis_run.h"
#include "diagnosis/entry_screen.h"
#include "diagnosis/panel.h"
#include "diagnosis/pupil_choice.h"
#include "diagnosis/pupil_file.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/root_dialog.h"
#include "diagnosis/word_file.h"
#include "diagnosis/word_table.h"

namespace dg {

namespace {

void enter_and_analyse() {
    // Result 0 means saved; after a cancel no analysis runs.
    if (dg_item_entry_screen(0) == 0) dg_analyse_items();
}

}  // namespace

// An evaluation loaded before stays until the word file really replaces the word table.
bool dg_prepare_new_test(char* pupil_path) {
    if (dg_ensure_root_dir()) return false;
    if (!dg_load_word_file()) return false;
    if (!dg_take_pupil(pupil_path)) return false;
    dg_show_current_files();
    dg_build_notes_path();
    return true;
}

void dg_own_test_entry(char* pupil_path) {
    if (dg_prepare_new_test(pupil_path)) enter_and_analyse();
}

void dg_change_pupil_data() {
    if (dg_ensure_root_dir()) return;
    if (!dg_load_pupil_file()) return;
    header.wrong_items = 0;
    header.main_group_sum = 0;
    words.item_count = header.item_count;
    for (int i = 0; i < std::min<int>(header.item_count, MAXWORTZAHL); ++i) words.word_table[i].error_count = 0;
    dg_build_notes_path();
    enter_and_analyse();
}

}  // namespace dg
