// The letter-group subgroups as data: which comparison counts each of them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace an {

enum class Counter : std::uint8_t {
    letter,               // an_count_letter_subst(model, pupil, a, b): pupil wrote a for b
    pattern_model_first,  // an_count_pattern_subst(model, pupil, a, b, type)
    pattern_pupil_first,  // an_count_pattern_subst(pupil, model, a, b, type)
};

struct SubgroupRule {
    std::int16_t code;
    Counter counter;
    std::int8_t type;  // pattern type 1 to 8
    std::string_view a;
    std::string_view b;
};

// The rules of one main group (5 to 10, 12 to 17) in ascending code order; none for the others.
std::span<const SubgroupRule> subgroup_rules(int main_group);

}  // namespace an
