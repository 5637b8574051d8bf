// The pupil error file through the loader of the entry screen's Ändern: any file is loaded or
// refused (its box answered), and what is loaded fits the word table, holds terminated texts
// and names only files inside the data root's folders.
#include <vector>

#include "diagnosis/data_paths.h"
#include "diagnosis/pupil_file.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/word_table.h"
#include "fuzz_env.h"
#include "pupil_checks.h"

namespace {

void reset_program() {
    fz::reset_tavo();
    dg::dg_set_data_root("C:\\DATEN");
}

void check_loaded() {
    fz::check_pupil_loaded();
    const dg::pupil_header& h = dg::header;
    fz::check(dg::words.item_count == h.item_count, "table count matches the header");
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
