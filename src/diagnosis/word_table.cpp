#include "diagnosis/word_table.h"

#include <algorithm>
#include <cstring>

#include "diagnosis/pupil_header.h"

namespace dg {

WordTableState words;

void reset_word_table_state() { words = WordTableState{}; }

void dg_set_item_text(char* field, std::string_view text) {
    std::memset(field, 0, ITEM_FIELD);
    std::memcpy(field, text.data(), std::min<std::size_t>(text.size(), MAX_ITEM_LEN));
}

bool dg_append_item_char(char* field, char c) {
    const std::size_t len = strnlen(field, MAX_ITEM_LEN);
    if (len >= MAX_ITEM_LEN) return false;
    field[len] = c;
    field[len + 1] = '\0';
    return true;
}

void dg_mark_inner_blanks() {
    // The count comes from header, not from words.item_count.
    const int n = header.item_count;
    for (int i = 0; i < n && i < MAXWORTZAHL; ++i)
        for (char* c = words.word_table[i].model; *c != 0; ++c)
            if (*c == ' ') *c = static_cast<char>(INNER_BLANK);
}

}  // namespace dg
