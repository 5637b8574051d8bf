// The trainer's parameter file: any file as MIRK.INI is read, or refused, into settings that
// fit their fields and a results mask that names a directory and the result-file pattern.
#include "fuzz_env.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "trainer/exercise.h"
#include "trainer/parameters.h"
#include "trainer/program_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fz::reset_mirk();
    tr::tr_build_font_path("C:\\MIRK.EXE");
    tr::tr_build_program_paths();
    fz::put_file("MIRK.INI", data, size);

    const int result = tr::tr_load_params();
    const tk::ServiceState& s = tk::svc;
    fz::check(fz::terminated(s.colour_text) && fz::terminated(s.general_seq_text) && fz::terminated(s.general_seq),
              "settings terminated in their fields");
    fz::check(tk::scr.attr_normal >= 0 && tk::scr.attr_normal < 0x80, "colours from digits 0 to 7");
    if (result == 0) {
        const std::string& mask = tr::trainer.results_mask;
        fz::check(mask.size() <= 50, "the mask fits its 50 characters");
        fz::check(mask.find(tr::RESULTS_PATTERN) != std::string::npos, "the mask names the result files");
    }
    return 0;
}
