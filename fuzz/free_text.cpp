// The free-text probe and reader: any file is refused or gives at most 300 items of 1 to 26
// letters, a line table of at most 300 terminated lines, and counts that agree.
#include <cstring>

#include "diagnosis/free_text.h"
#include "diagnosis/free_text_choice.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/word_table.h"
#include "fuzz_env.h"
#include "toolkit/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A box per word at most (the word-length message), and the ending boxes.
    fz::reset_tavo(static_cast<int>(size / 27 + 6));
    dg::dg_free_text_buffers(0);
    const std::string path = fz::put_file("TEXT.TXT", data, size);
    auto stream = pc::open_file(path, "rb");
    if (!stream) return 0;
    dg::dg_probe_text_file(*stream);
    fz::check(stream->tell() == 0, "probe rewinds");
    const int result = dg::dg_read_free_text(*stream);
    const int n = dg::words.item_count;
    fz::check(n >= 0 && n <= dg::MAXWORTZAHL, "count in range");
    fz::check(dg::header.item_count == n, "counts agree");
    const int lines = dg::free_text.free_text_line_count;
    fz::check(lines >= 0 && lines <= dg::FREE_TEXT_LINES, "lines in range");
    int before = 0;
    for (int k = 0; k < lines; ++k) {
        const dg::free_text_line& line = dg::free_text.free_text_lines[k];
        fz::check(fz::terminated(line.buffer), "line terminated");
        fz::check(line.words >= before && line.words <= dg::MAXWORTZAHL, "cumulative counts");
        before = line.words;
    }
    if (result != 0) return 0;
    fz::check(before == n, "line table agrees with the items");
    for (int i = 0; i < n; ++i) {
        const dg::word_item& item = dg::words.word_table[i];
        const std::size_t len = strnlen(item.model, dg::ITEM_FIELD);
        fz::check(len >= 1 && len <= dg::FREE_TEXT_MAX_WORD, "word of 1 to 26 letters");
        for (std::size_t c = 0; c < len; ++c)
            fz::check(tk::txt_is_letter(static_cast<unsigned char>(item.model[c])) != 0, "letters only");
        fz::check(std::strcmp(item.model, item.pupil) == 0, "pupil text as the model");
    }
    return 0;
}
