/*
 * Holds the table of test items and rewrites the blanks of their model texts in place.
 */
#include "diagnosis/word_table.h"

#include "diagnosis/pupil_header.h"

namespace dg {

WordTableState words;

void reset_word_table_state() { words = WordTableState{}; }

void dg_mark_inner_blanks() {
    // The count comes from header, not from words.item_count.
    const int n = header.item_count;
    for (int i = 0; i < n && i < MAXWORTZAHL; ++i)
        for (char* c = words.word_table[i].model; *c != 0; ++c)
            if (*c == ' ') *c = static_cast<char>(INNER_BLANK);
}

}  // namespace dg
