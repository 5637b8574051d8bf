/*
 * Holds the letter-group subgroups as one constant table and hands out the slice that belongs to a
 * main group. The slice bounds come from code / 10 and are fixed at compile time, so a lookup
 * searches nothing. The returned span points into static storage and stays valid for the whole
 * run.
 */
#include "analysis/subgroup_rules.h"

#include <array>

namespace an {

namespace {

// Row {51, L, 0, "d", "t"} counts a pupil's d for the model's t under code 51. Letter rows carry
// type 0 because that comparison takes no pattern type.
constexpr auto L = Counter::letter;
constexpr auto M = Counter::pattern_model_first;
constexpr auto P = Counter::pattern_pupil_first;

// 66 (ss for s) has no rule: it is never counted, as in the stored analyses so far.
constexpr SubgroupRule rules[] = {
    {51, L, 0, "d", "t"},    {52, L, 0, "t", "d"},    {53, M, 6, "t", "dt"},
    {54, M, 5, "d", "dt"},
    {61, L, 0, "s", "ß"},    {62, M, 4, "ss", "ß"},   {63, L, 0, "z", "ß"},
    {64, L, 0, "ß", "s"},    {65, L, 0, "z", "s"},    {67, P, 4, "ss", "ß"},
    {68, P, 4, "ss", "z"},
    {71, P, 5, "i", "ie"},   {72, M, 5, "i", "ie"},
    {81, L, 0, "e", "ä"},    {82, L, 0, "ä", "e"},    {83, M, 2, "eh", "ee"},
    {84, M, 1, "äh", "ee"},  {85, P, 4, "ee", "ä"},
    {91, P, 6, "f", "pf"},   {92, L, 0, "v", "f"},    {93, M, 6, "f", "pf"},
    {94, L, 0, "f", "v"},    {95, L, 0, "f", "w"},    {96, M, 4, "pf", "v"},
    {97, L, 0, "w", "f"},    {98, L, 0, "w", "v"},
    {101, M, 6, "k", "ck"},  {102, M, 2, "ch", "ck"}, {103, M, 4, "ch", "k"},
    {104, P, 4, "ck", "g"},  {105, P, 6, "k", "ck"},  {106, L, 0, "g", "k"},
    {107, M, 7, "x", "cks"},
    {121, P, 6, "z", "tz"},  {122, L, 0, "s", "z"},   {123, M, 4, "ts", "z"},
    {124, M, 4, "ds", "z"},  {125, L, 0, "ß", "z"},   {126, P, 4, "tz", "ß"},
    {127, M, 6, "z", "tz"},  {128, P, 2, "tz", "ts"}, {129, P, 4, "tz", "s"},
    {131, M, 4, "ch", "g"},  {132, M, 4, "ck", "g"},  {133, L, 0, "k", "g"},
    {141, L, 0, "b", "p"},   {142, P, 4, "pp", "b"},  {143, L, 0, "p", "b"},
    {144, M, 1, "pp", "bb"},
    {151, M, 2, "tz", "ts"}, {152, P, 4, "ts", "z"},  {153, M, 8, "st", "ts"},
    {161, M, 2, "qw", "qu"}, {162, M, 1, "kw", "qu"}, {163, M, 5, "q", "qu"},
    {164, M, 3, "gu", "qu"}, {165, M, 3, "yu", "qu"}, {166, M, 1, "gw", "qu"},
    {167, P, 4, "qu", "k"},  {168, P, 4, "qu", "j"},
    {171, P, 4, "ch", "g"},  {172, P, 2, "ch", "ck"}, {173, P, 4, "ch", "k"},
};

constexpr int RULE_COUNT = static_cast<int>(std::size(rules));

// Equal codes are refused as well as descending ones.
static_assert([] {
    for (int r = 1; r < RULE_COUNT; ++r)
        if (rules[r].code <= rules[r - 1].code) return false;
    return true;
}(), "the index below needs the rules in ascending code order");

// first[g] to first[g + 1]: the rules of main group g, found once at compile time.
constexpr std::array<std::uint8_t, 21> first_rule = [] {
    // r only moves forward. Group 5 starts at 0 and group 6 at 4, after its four rules; group 11
    // has no rules, so its start equals that of group 12 and its slice is empty. Entry 20 closes
    // group 19.
    std::array<std::uint8_t, 21> first{};
    int r = 0;
    for (int g = 0; g <= 20; ++g) {
        while (r < RULE_COUNT && rules[r].code / 10 < g) ++r;
        first[g] = static_cast<std::uint8_t>(r);
    }
    return first;
}();

}  // namespace

std::span<const SubgroupRule> subgroup_rules(int main_group) {
    // The upper bound also keeps the read of first_rule[main_group + 1] inside the 21 entries.
    if (main_group < 0 || main_group >= 20) return {};
    return std::span<const SubgroupRule>(rules).subspan(
        first_rule[main_group], first_rule[main_group + 1] - first_rule[main_group]);
}

}  // namespace an
