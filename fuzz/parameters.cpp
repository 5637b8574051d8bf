// The diagnosis program's parameter file: any file beside the program is read, or refused,
// into settings that fit their fields and a data root that the masks can hold.

#include "diagnosis/data_paths.h"
#include "diagnosis/parameters.h"
#include "diagnosis/program_files.h"
#include "fuzz_env.h"
#include "toolkit/services.h"

namespace {

void reset_program() {
    fz::reset_tavo();
    dg::dg_build_program_paths("C:\\TAVO.EXE");
    tk::svc_printer_defaults();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reset_program();
    const std::string path = dg::program_files.param_path;
    fz::put_file(path.substr(path.rfind('\\') + 1).c_str(), data, size);

    const int result = dg::dg_read_parameters();
    const tk::ServiceState& s = tk::svc;
    fz::check(fz::terminated(s.colour_text) && fz::terminated(s.underline_on_text) &&
                  fz::terminated(s.underline_off_text) && fz::terminated(s.underline_on_seq) &&
                  fz::terminated(s.underline_off_seq) && fz::terminated(s.general_seq_text) &&
                  fz::terminated(s.general_seq),
              "settings terminated in their fields");
    if (result == 0)
        fz::check(dg::dg_root_fits(dg::paths.data_root.c_str()), "data root fits the masks");
    return 0;
}
