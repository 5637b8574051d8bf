/*
 * Draws come from a queue of scripted numbers while it holds any, then from a 32-bit linear
 * congruential generator; both sit in one shared state, so a scripted draw leaves the seeded
 * sequence where it was.
 */
#include "platform/random.h"

#include <deque>

#include "platform/layer.h"
#include "platform/pc.h"

namespace pc {
namespace {

struct RandomState {
    uint32_t next = 1;
    std::deque<int> scripted;
};

RandomState random_state;

}  // namespace

void layer::reset_random() { random_state = RandomState{}; }

void random_seed(uint32_t seed) { random_state.next = seed; }

void random_seed_from_time() { random_seed(static_cast<uint32_t>(calendar_time())); }

int random_next() {
    if (!random_state.scripted.empty()) {
        const int n = random_state.scripted.front();
        random_state.scripted.pop_front();
        return n & RANDOM_MAX;
    }
    // Unsigned arithmetic wraps modulo 2^32; seed 1 gives 1103527590 here, so the first draw is
    // 16838.
    random_state.next = random_state.next * 1103515245u + 12345u;
    return static_cast<int>(random_state.next / 65536u) & RANDOM_MAX;
}

void random_script(const std::vector<int>& numbers) {
    random_state.scripted.insert(random_state.scripted.end(), numbers.begin(), numbers.end());
}

}  // namespace pc
