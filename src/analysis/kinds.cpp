/*
 * Translates between the sparse error codes and a dense index through one range table, and builds
 * the global group tables from the label texts. Both directions use the same rows, so a change to
 * a row moves them together.
 */
#include "analysis/kinds.h"

namespace an {

namespace {

// Subgroup code ranges and the constant that maps each onto the compact index.
struct KindRange {
    int first, last, offset;
};
// The offsets leave no gaps: 31 and 32 become 20 and 21, 41 becomes 22, and 198 becomes 97, the
// last index.
constexpr KindRange kind_ranges[] = {
    {0, 19, 0},      {31, 32, 11},    {41, 42, 19},    {51, 54, 27},    {61, 68, 33},
    {71, 72, 35},    {81, 85, 43},    {91, 98, 48},    {101, 107, 50},  {121, 129, 63},
    {131, 133, 64},  {141, 144, 71},  {151, 153, 77},  {161, 168, 84},  {171, 173, 86},
    {181, 182, 93},  {191, 198, 101},
};

}  // namespace

GroupTables group_tables;

int kind_index(int code) {
    for (const KindRange& r : kind_ranges)
        if (code >= r.first && code <= r.last) return code - r.offset;
    return -1;
}

int kind_code(int index) {
    for (const KindRange& r : kind_ranges)
        if (index >= r.first - r.offset && index <= r.last - r.offset) return index + r.offset;
    return -1;
}

bool is_sum_group(int code) {
    return (code >= 3 && code <= 10) || (code >= 12 && code <= 19);
}

int label_code(const char* label) {
    int code = 0;
    // A label starting with a blank yields 0; non-digits before the first blank are skipped.
    for (; *label != '\0' && *label != ' '; ++label)
        if (*label >= '0' && *label <= '9') code = code * 10 + (*label - '0');
    return code;
}

void an_build_group_tables() {
    group_tables = GroupTables{};
    for (int k = 0; k < KIND_COUNT; ++k) {
        GroupEntry& entry = group_tables.group_table[k];
        entry.text = group_texts[k];
        entry.code = static_cast<error_kind>(label_code(entry.text));
        // Only codes below 20 have a slot here; subgroup labels stay in group_table alone.
        if (entry.code >= 0 && entry.code < MAIN_GROUP_COUNT) {
            MainGroupEntry& main = group_tables.main_group_table[entry.code];
            main.code = entry.code;
            main.text = entry.text;
        }
    }
}

}  // namespace an
