// The pupil error file through the evaluation's loader: any file is loaded or refused (its
// box answered), a refused file changes nothing, and what is loaded fits the tables and
// gives counts the screens can show.
#include <vector>

#include "analysis/kinds.h"
#include "diagnosis/evaluation.h"
#include "diagnosis/pupil_file.h"
#include "diagnosis/pupil_header.h"
#include "fuzz_env.h"
#include "pupil_checks.h"

namespace {

void reset_program() {
    fz::reset_tavo();
    an::an_build_group_tables();
}

void check_loaded() {
    fz::check_pupil_loaded();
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
