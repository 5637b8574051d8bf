// The items of the test: model and pupil text of each word, with the error count the
// analysis run leaves in them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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

// A text field of an item (ITEM_FIELD bytes): the text, cut to MAX_ITEM_LEN, and NULs behind
// it, so that nothing of a longer text that stood there before comes back.
void dg_set_item_text(char* field, std::string_view text);
// Appends c to the field's text; false (nothing changed) when it is full.
bool dg_append_item_char(char* field, char c);

// Every blank of the model texts of the items in use becomes INNER_BLANK.
void dg_mark_inner_blanks();

}  // namespace dg
