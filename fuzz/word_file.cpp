// The word-file loader: any file, in either form, is refused or gives at most 300 items of
// 1 to 27 letters and blanks, with the counts in agreement.
#include <cstring>

#include "diagnosis/data_paths.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/word_file.h"
#include "diagnosis/word_table.h"
#include "fuzz_env.h"
#include "toolkit/text.h"

namespace {

void reset_program(std::size_t size) {
    // A box per two bytes at most (a blank after a tilde), the offer and an error box.
    fz::reset_tavo(static_cast<int>(size / 2 + 4));
    dg::dg_set_data_root("C:");
}

void check_item(const char* text) {
    fz::check(std::memchr(text, 0, dg::ITEM_FIELD) != nullptr, "item terminated");
    const std::size_t len = std::strlen(text);
    fz::check(len >= 1 && len <= dg::MAX_ITEM_LEN, "item length 1 to 27");
    for (std::size_t i = 0; i < len; ++i)
        fz::check(text[i] == ' ' || tk::txt_is_letter(static_cast<unsigned char>(text[i])),
                  "item of letters and blanks");
}

}  // namespace

// The first byte picks the form; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const char* name = data[0] & 1 ? "LISTE.#WX" : "LISTE.#WN";
    reset_program(size);
    const std::string path = fz::put_file(name, data + 1, size - 1);
    dg::dg_load_word_file_at(path);
    fz::check(dg::words.item_count >= 0 && dg::words.item_count <= dg::MAXWORTZAHL, "count in range");
    fz::check(dg::header.item_count == dg::words.item_count, "counts agree");
    for (int i = 0; i < dg::words.item_count; ++i) {
        const dg::word_item& item = dg::words.word_table[i];
        check_item(item.model);
        fz::check(std::strcmp(item.model, item.pupil) == 0, "pupil text starts as the model");
    }
    fz::check(fz::terminated(dg::header.word_file), "word-file name terminated");
    return 0;
}
