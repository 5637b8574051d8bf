// TAVO's reading of a trainer result file for its analysis: any file is refused or gives 1
// to 300 items of letters and blanks (a blank inside a model text stored as INNER_BLANK, as
// the pupil file has it), with names fit to become paths.
#include <cstring>

#include "diagnosis/data_paths.h"
#include "diagnosis/pupil_file.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/trainer_results.h"
#include "diagnosis/word_table.h"
#include "fuzz_env.h"
#include "toolkit/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The boxes of the analysis run and of a refusal.
    fz::reset_tavo(8);
    dg::dg_set_data_root("C:\\DATEN");
    const std::string path = fz::put_file("DATEN/TAV_T/X.FC", data, size);
    dg::dg_analyse_trainer_file(path.c_str());
    const int n = dg::words.item_count;
    if (n == 0) return 0;
    fz::check(n >= 1 && n <= dg::MAXWORTZAHL, "count in range");
    fz::check(dg::dg_word_file_name_ok(dg::header.word_file), "word-file name fit for a path");
    for (int i = 0; i < n; ++i) {
        for (const char* text : {dg::words.word_table[i].model, dg::words.word_table[i].pupil}) {
            fz::check(std::memchr(text, 0, dg::ITEM_FIELD) != nullptr, "item terminated");
            for (const char* p = text; *p; ++p) {
                const auto c = static_cast<unsigned char>(*p);
                fz::check(c == ' ' || c == dg::INNER_BLANK || tk::txt_is_letter(c), "letters and blanks");
            }
        }
    }
    return 0;
}
