// What an analysis run records: one record per error kind with the items it was found in,
// and one error list per item with the kinds found in it.
#pragma once

#include <array>
#include <cstdint>

#include "diagnosis/word_table.h"

namespace dg {

constexpr int KIND_COUNT = 98;
constexpr int MAX_KIND_REFS = 37;
constexpr int MAX_ITEM_ENTRIES = 9;
constexpr int16_t CODE_OFFSET = 1000;  // stored codes are the kind's code + 1000
constexpr int16_t ITEM_OFFSET = 500;   // stored item references are the item number + 500

struct kind_record {
    int16_t code = 0;    // 0 while nothing was recorded, else code + 1000
    int16_t listed = 0;  // items listed, 0 to 37 (record 0: any number)
    int16_t total = 0;   // sum of all counts recorded
    std::array<int16_t, MAX_KIND_REFS> refs{};  // item + 500, in recording order
};

struct error_entry {
    int16_t code = 0;  // code + 1000
    int16_t count = 0;
};

struct item_error_list {
    int16_t item = 0;     // item + 500 once anything was recorded, else 0
    int16_t entries = 0;  // 0 to 9
    std::array<error_entry, MAX_ITEM_ENTRIES> entry{};
};

struct ErrorRecordState {
    std::array<kind_record, KIND_COUNT> kind_table{};
    std::array<item_error_list, MAXWORTZAHL> item_error_lists{};
    int16_t current_item = -1;  // the item being analysed
};
extern ErrorRecordState records;
void reset_error_record_state();

void dg_clear_item_lists();
void dg_clear_kind_table();

}  // namespace dg
