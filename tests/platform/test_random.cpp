/*
 * Pins down the random numbers: scripted ones come first, then a fixed sequence from seed 1, and
 * equal seeds or equal fixed dates give equal numbers.
 */
#include <gtest/gtest.h>

#include "platform/pc.h"
#include "platform/random.h"
#include "support/harness.h"

namespace {

TEST(Random, PortableSequenceScriptedNumbersFirstAndResetToSeedOne) {
    th::reset();
    pc::random_script({5, 40000});
    EXPECT_EQ(pc::random_next(), 5);
    // Scripted numbers are cut to the generator's range by the same mask.
    EXPECT_EQ(pc::random_next(), 40000 & pc::RANDOM_MAX);
    // The sequence behind the script starts from seed 1 after a reset, the same everywhere.
    EXPECT_EQ(pc::random_next(), 16838);
    EXPECT_EQ(pc::random_next(), 5758);
    EXPECT_EQ(pc::random_next(), 10113);

    pc::random_seed(77);
    const int first = pc::random_next();
    pc::random_seed(77);
    EXPECT_EQ(pc::random_next(), first);
}

TEST(Random, TimeSeedIsRepeatableUnderAFixedDate) {
    th::reset();
    pc::set_today({24, 12, 2026});
    pc::random_seed_from_time();
    const int a = pc::random_next();
    // Puts clock and generator back, so that both seedings start alike.
    th::reset();
    pc::set_today({24, 12, 2026});
    pc::random_seed_from_time();
    EXPECT_EQ(pc::random_next(), a);
}

}  // namespace
