// The trainer's word reader over any complemented word file: at most 300 words reach the
// records, each of 1 to 27 word characters with at most 8 parts, and nothing else changes.
#include <cstring>

#include "fuzz_env.h"
#include "trainer/exercise.h"
#include "trainer/word_chars.h"
#include "trainer/word_reader.h"

namespace {

bool word_holds(const char* word) {
    const std::size_t n = std::strlen(word);
    if (n < 1 || n > static_cast<std::size_t>(tr::MAX_WORD_CHARS)) return false;
    int parts = 1;
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<uint8_t>(word[i]);
        if (c == tr::PART_MARK) ++parts;
        if (c != ' ' && (c == tr::INNER_BLANK || !tr::is_word_char(c))) return false;
    }
    return parts <= tr::MAX_WORD_PARTS;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One box per refused word: a word of 9 parts takes 17 bytes at least.
    fz::reset_mirk(static_cast<int>(size / 17) + 2);
    const std::string path = fz::put_file("FUZZ.#WX", data, size);

    fz::check(tr::tr_read_word_file(1, path) == 0, "the file is read");
    const tr::exercise_header& h = tr::trainer.header;
    fz::check(h.word_count >= 0 && h.word_count <= tr::MAXWORTZAHL, "word count in range");
    fz::check(std::strcmp(h.word_file_name, "FUZZ.#WX") == 0, "file name kept");
    for (int i = 0; i < tr::MAXWORTZAHL; ++i) {
        const tr::exercise_word& w = tr::trainer.exercise_words[i];
        fz::check(fz::terminated(w.word) && fz::terminated(w.kept_spelling), "words terminated");
        if (i < h.word_count) {
            fz::check(w.number == i + 1 && word_holds(w.word) && std::strcmp(w.word, w.kept_spelling) == 0,
                      "a stored word is a word");
        } else {
            fz::check(w.number == 0 && !w.word[0], "no word past the count");
        }
    }
    return 0;
}
