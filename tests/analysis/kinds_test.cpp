/*
 * Checks the 98 finding kinds through their two numberings: the display order of group_table,
 * where a main group is followed by its subgroups, and kind_index, which puts the 20 main groups
 * first and the subgroups from 20 on. The first test builds the tables and then walks them; the
 * other two call the code functions without building anything.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "analysis/kinds.h"

namespace {

using namespace an;

TEST(Kinds, TablesParseEveryLabelAndLinkTheMainGroups) {
    an_build_group_tables();
    const auto& groups = group_tables.group_table;
    const auto& mains = group_tables.main_group_table;

    EXPECT_EQ(groups[4].code, 31);
    EXPECT_STREQ(groups[4].text, "31  Silb./Dehn.-H falsch gesetzt:");
    EXPECT_EQ(groups[89].code, 19);
    EXPECT_EQ(groups[97].code, 198);
    EXPECT_EQ(mains[11].code, 11);
    // EXPECT_EQ on C strings compares addresses, so the main table must point at the very text in
    // group_texts, not at a copy.
    EXPECT_EQ(mains[11].text, group_texts[49]);
    EXPECT_EQ(mains[19].text, group_texts[89]);
    EXPECT_STREQ(group_texts[1], "1   Fälschl. kleiner Buchstabe  :");
    EXPECT_EQ(static_cast<unsigned char>(group_texts[1][5]), 0x84);  // ä in CP437

    // Display order: a main group, then its subgroups in ascending order.
    std::set<int> seen_index;
    int last_main = -1;
    for (int k = 0; k < KIND_COUNT; ++k) {
        const int code = groups[k].code;
        EXPECT_EQ(std::strlen(groups[k].text), 33u) << k;
        if (code < MAIN_GROUP_COUNT) {
            EXPECT_EQ(code, last_main + 1) << k;
            last_main = code;
            EXPECT_EQ(mains[code].text, groups[k].text);
        } else {
            EXPECT_EQ(code / 10, last_main) << k;
            EXPECT_TRUE(is_sum_group(last_main)) << code;
        }
        const int index = kind_index(code);
        EXPECT_EQ(kind_code(index), code);
        seen_index.insert(index);
    }
    // 98 different indexes from 0 to 97 leave no gap, and no two codes share one.
    EXPECT_EQ(seen_index.size(), 98u);
    EXPECT_EQ(*seen_index.begin(), 0);
    EXPECT_EQ(*seen_index.rbegin(), 97);
}

TEST(Kinds, IndexOfCodes) {
    const struct {
        int code, index;
    } cases[] = {
        {0, 0},     {19, 19},   {31, 20},   {32, 21},  {101, 51}, {153, 76},
        {198, 97},  {191, 90},  {20, -1},   {25, -1},  {30, -1},  {33, -1},
        {-1, -1},   {-30, -1},  {199, -1},  {1000, -1}, {110, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(kind_index(c.code), c.index) << c.code;
    EXPECT_EQ(kind_code(98), -1);
    EXPECT_EQ(kind_code(-1), -1);
}

TEST(Kinds, SumGroups) {
    // Group 11 is a main group without subgroups, and 31 and 198 are subgroups themselves, so none
    // of them collects a sum.
    for (int code : {0, 1, 2, 11, 31, 198}) EXPECT_FALSE(is_sum_group(code)) << code;
    for (int code : {3, 10, 12, 19}) EXPECT_TRUE(is_sum_group(code)) << code;
}

}  // namespace
