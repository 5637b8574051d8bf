// The items of the test: model and pupil text of each word, with the error count the
// analysis run leaves in them.
#pragma once

#include <array>
#include <cstdint>

namespace dg {

constexpr int MAXWORTZAHL = 300;
constexpr int MAX_ITEM_LEN = 27;
constexpr int ITEM_FIELD = MAX_ITEM_LEN + 1;
constexpr unsigned char INNER_BLANK = 0xDB;  // a blank inside one item

struct word_item {
    int16_t index = 0;
    char model[ITEM_FIELD] = {};
    char pupil[ITEM_FIELD] = {};
    int16_t error_count = 0;
    uint8_t flag = 0;   // set by the free-text reader
    uint8_t spare = 0;
};

struct WordTableState {
    std::array<word_item, MAXWORTZAHL> word_table{};
    int item_count = 0;  // items in use
};
extern WordTableState words;
void reset_word_table_state();

// Every blank of the model texts of the items in use becomes INNER_BLANK.
void dg_mark_inner_blanks();

}  // namespace dg
