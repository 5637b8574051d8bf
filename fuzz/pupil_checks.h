// What holds after any loader took in a pupil error file: the header and the item table hold
// a count in range and terminated texts, and the word file is a plain name.
#pragma once

#include "diagnosis/pupil_file.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/word_table.h"
#include "fuzz_env.h"

namespace fz {

inline void check_pupil_loaded() {
    const dg::pupil_header& h = dg::header;
    check(h.item_count >= 1 && h.item_count <= dg::MAXWORTZAHL, "item count in range");
    check(terminated(h.list_line) && terminated(h.surname) && terminated(h.first_name) &&
              terminated(h.class_name) && terminated(h.pupil_number) && terminated(h.test_date) &&
              terminated(h.exercise_number) && terminated(h.word_file) && terminated(h.base_name),
          "header texts terminated");
    for (int i = 0; i < h.item_count; ++i)
        check(terminated(dg::words.word_table[i].model) && terminated(dg::words.word_table[i].pupil),
              "item texts terminated");
    check(dg::dg_word_file_name_ok(h.word_file), "word file is a plain name");
}

}  // namespace fz
