// The run time's random generator: one portable 15-bit sequence, the same on every machine
// for the same seed. A script can hand out chosen numbers first, so that a headless run
// draws exactly what a test needs.
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

constexpr int RANDOM_MAX = 32767;

void random_seed(uint32_t seed);
// Seeds from the calendar time (the fixed date's clock in scripted runs).
void random_seed_from_time();
// 0 to RANDOM_MAX: the next scripted number while any are left, else the sequence's next.
int random_next();
// Numbers that the next draws return, in order (taken modulo RANDOM_MAX + 1).
void random_script(const std::vector<int>& numbers);

}  // namespace pc
