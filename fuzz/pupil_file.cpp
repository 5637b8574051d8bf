// The pupil error file through the loader of the entry screen's Ändern: any file is loaded or
// refused (its box answered), and what is loaded fits the word table, holds terminated texts
// and names only files inside the data root's folders.
#include <vector>

#include "diagnosis/data_paths.h"
#include "diagnosis/error_records.h"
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
    dg::reset_error_record_state();
    dg::reset_pupil_header();
    dg::reset_data_path_state();
    dg::dg_set_data_root("C:\\DATEN");
    tk::scr_init();
}

void check_loaded() {
    const dg::pupil_header& h = dg::header;
    fz::check(h.item_count >= 1 && h.item_count <= dg::MAXWORTZAHL, "item count in range");
    fz::check(dg::words.item_count == h.item_count, "table count matches the header");
    fz::check(fz::terminated(h.list_line) && fz::terminated(h.surname) && fz::terminated(h.first_name) &&
                  fz::terminated(h.class_name) && fz::terminated(h.pupil_number) &&
                  fz::terminated(h.test_date) && fz::terminated(h.exercise_number) &&
                  fz::terminated(h.word_file) && fz::terminated(h.base_name),
              "header texts terminated");
    for (int i = 0; i < h.item_count; ++i)
        fz::check(fz::terminated(dg::words.word_table[i].model) &&
                      fz::terminated(dg::words.word_table[i].pupil),
                  "item texts terminated");
    fz::check(dg::dg_word_file_name_ok(h.word_file), "word file is a plain name");
    fz::check(dg::paths.word_mask.rfind("C:\\DATEN\\WORT_D\\", 0) == 0 &&
                  dg::paths.word_mask.find('\\', 16) == std::string::npos,
              "word file inside WORT_D");
    const std::string base = dg::dg_pupil_base_name(h);
    fz::check(base.find_first_of("\\/:.") == std::string::npos && base.size() <= 8,
              "file name stays in its folder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reset_program();
    const std::string path = fz::put_file("DATEN/TAV_D/FUZZ.FD", data, size);
    if (dg::dg_load_pupil_file_at(path) == 1) check_loaded();
    else fz::check(dg::header.item_count == 0, "a refused file leaves the header alone");
    return 0;
}
