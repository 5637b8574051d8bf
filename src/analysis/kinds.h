// Error kinds: the 98 codes, their compact index, the label texts and the group tables.
#pragma once

#include <array>
#include <cstdint>

namespace an {

// Main groups 0 to 19, subgroups 31 to 198 (main group * 10 + digit).
using error_kind = std::int16_t;

constexpr int KIND_COUNT = 98;
constexpr int MAIN_GROUP_COUNT = 20;
constexpr int GROUP_TEXT_LEN = 33;  // every label, without its NUL
constexpr int GROUP_REFS = 40;      // word references of a group entry

// The index 0 to 97 of a code (main groups keep their code, subgroups follow in ascending
// order), or -1 for any value that is no error kind, so that a recorder can refuse it.
int kind_index(int code);

// The code at a compact index 0 to 97 (the inverse of kind_index), or -1.
int kind_code(int index);

// Main groups 3 to 10 and 12 to 19: their count is the sum of their subgroups' counts and
// they never enter an item's own error list.
bool is_sum_group(int code);

// The 98 labels in display order (each main group followed by its subgroups), 33 CP437
// bytes each plus NUL.
extern const char group_texts[KIND_COUNT][GROUP_TEXT_LEN + 1];

// The code a label starts with: its characters up to the first blank read as a number.
int label_code(const char* label);

struct GroupEntry {
    error_kind code = 0;
    const char* text = nullptr;  // into group_texts
    std::int16_t count = 0;
    std::array<std::int16_t, GROUP_REFS> word_refs{};  // item index + 500, 0 = unused
    std::int16_t spare = 0;
};

struct MainGroupEntry {
    error_kind code = 0;
    const char* text = nullptr;
    std::int16_t count = 0;
};

// The diagnosis program's tables: group_table in display order (entry k has text k),
// main_group_table indexed by code.
struct GroupTables {
    std::array<GroupEntry, KIND_COUNT> group_table{};
    std::array<MainGroupEntry, MAIN_GROUP_COUNT> main_group_table{};
};
extern GroupTables group_tables;

// Sets code and text of every entry from group_texts and clears all counts and references.
void an_build_group_tables();

}  // namespace an
