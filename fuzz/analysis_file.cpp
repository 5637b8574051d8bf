// The pupil error file through the evaluation's loader: any file is loaded or refused (its
// box answered), a refused file changes nothing, and what is loaded fits the tables and
// gives counts the screens can show.
#include <vector>

#include "analysis/kinds.h"
#include "diagnosis/evaluation.h"
#include "diagnosis/pupil_file.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/word_table.h"
#include "fuzz_env.h"
#include "toolkit/buttons.h"
#include "toolkit/errors.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace {

void reset_program() {
    fz::reset_layer();
    tk::reset_screen_state();
    tk::reset_window_state();
    tk::reset_message_state();
    tk::reset_button_box_state();
    tk::reset_error_state();
    dg::reset_word_table_state();
    dg::reset_pupil_header();
    dg::reset_evaluation_state();
    an::an_build_group_tables();
    tk::scr_init();
}

void check_loaded() {
    const dg::pupil_header& h = dg::header;
    fz::check(h.item_count >= 1 && h.item_count <= dg::MAXWORTZAHL, "item count in range");
    fz::check(fz::terminated(h.surname) && fz::terminated(h.first_name) && fz::terminated(h.word_file) &&
                  fz::terminated(h.base_name) && fz::terminated(h.pupil_number),
              "header texts terminated");
    for (int i = 0; i < h.item_count; ++i)
        fz::check(fz::terminated(dg::words.word_table[i].model) &&
                      fz::terminated(dg::words.word_table[i].pupil),
                  "item texts terminated");
    fz::check(dg::dg_word_file_name_ok(h.word_file), "word file is a plain name");
    dg::dg_fill_main_counts();
    dg::dg_fill_group_entries();
    fz::check(dg::evaluation.groups_touched >= -1 && dg::evaluation.groups_touched <= an::KIND_COUNT,
              "touched groups within the table");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reset_program();
    const std::string path = fz::put_file("DATEN/TAV_D/FUZZ.FD", data, size);
    if (dg::dg_load_analysis_file_at(path) == 0) check_loaded();
    else fz::check(dg::header.item_count == 0, "a refused file leaves the header alone");
    return 0;
}
