// The pupil error file decoder: any bytes are refused or give a header and records that the
// word table, the name chooser and the file names can take as they are.
#include <vector>

#include "diagnosis/data_paths.h"
#include "diagnosis/pupil_file.h"
#include "fuzz_env.h"

namespace {

void check_loaded(const dg::LoadedPupilFile& f) {
    const dg::pupil_header& h = f.header;
    fz::check(h.item_count >= 1 && h.item_count <= dg::MAXWORTZAHL, "item count in range");
    fz::check(f.items.size() == static_cast<std::size_t>(h.item_count), "count matches records");
    fz::check(fz::terminated(h.list_line) && fz::terminated(h.surname) && fz::terminated(h.first_name) &&
                  fz::terminated(h.class_name) && fz::terminated(h.pupil_number) &&
                  fz::terminated(h.test_date) && fz::terminated(h.exercise_number) &&
                  fz::terminated(h.word_file) && fz::terminated(h.base_name),
              "header texts terminated");
    for (const dg::word_item& item : f.items)
        fz::check(fz::terminated(item.model) && fz::terminated(item.pupil), "item texts terminated");
    fz::check(dg::dos_file_name(h.word_file), "word file is a plain name");
    const std::string base = dg::dg_pupil_base_name(h);
    fz::check(base.find_first_of("\\/:.") == std::string::npos && base.size() <= 8,
              "file name stays in its folder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    dg::LoadedPupilFile loaded;
    const dg::PupilFileCheck result = dg::dg_decode_pupil_file(bytes, loaded);
    if (result == dg::PupilFileCheck::ok || result == dg::PupilFileCheck::trainer_made)
        check_loaded(loaded);
    return 0;
}
