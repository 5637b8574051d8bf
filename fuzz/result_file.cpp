// The trainer's result-file decoder: any bytes are refused or give an exercise whose values
// the scheduler, the card box and the file names can take as they are.
#include <cmath>
#include <vector>

#include "fuzz_env.h"
#include "trainer/exercise.h"
#include "trainer/result_file.h"

namespace {

// Runs only on a decode that returned ok; what a refused one leaves in the header and the words is
// not looked at.
void check_loaded(const tr::exercise_header& h,
                  const std::array<tr::exercise_word, tr::MAXWORTZAHL>& words) {
    fz::check(h.word_count >= 1 && h.word_count <= tr::MAXWORTZAHL, "word count in range");
    fz::check(h.compartments >= 1 && h.compartments <= tr::MAX_COMPARTMENTS, "compartments");
    fz::check(h.type >= tr::EIGENSTART && h.type <= tr::ARBEITSBLATT, "type in range");
    // The first word of the block must exist: WORD_BLOCK * block is its index from 0. Block 0
    // passes with one word or more, and a block starting exactly at word_count fails.
    fz::check(h.block >= 0 && tr::WORD_BLOCK * h.block < h.word_count, "block inside the list");
    fz::check(fz::terminated(h.title) && fz::terminated(h.surname) &&
                  fz::terminated(h.first_name) && fz::terminated(h.class_name) &&
                  fz::terminated(h.pupil_no) && fz::terminated(h.date) &&
                  fz::terminated(h.run_no) && fz::terminated(h.word_file_name) &&
                  fz::terminated(h.file_name),
              "header texts terminated");
    // The bound is word_count, held against MAXWORTZAHL above, which is also the size of the
    // array.
    for (int i = 0; i < h.word_count; ++i) {
        const tr::exercise_word& w = words[i];
        fz::check(fz::terminated(w.word) && fz::terminated(w.kept_spelling), "word texts terminated");
        fz::check(w.compartment >= 0, "compartment not negative");
        // A NaN fails both comparisons, so it is caught here as well as a value out of range.
        fz::check(w.kept_q >= 0.0f && w.kept_q <= 1.0f, "kept deviation in range");
    }
    // The base name is built from decoded header fields, so a separator, colon or dot in one of
    // them could lead to another path or extension.
    const std::string base = tr::tr_result_base_name(h);
    fz::check(base.find_first_of("\\/:.") == std::string::npos && base.size() <= 8,
              "file name stays in its folder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    tr::exercise_header h;
    std::array<tr::exercise_word, tr::MAXWORTZAHL> words{};
    if (tr::tr_decode_result(bytes, h, words) == tr::ResultCheck::ok) check_loaded(h, words);
    return 0;
}
