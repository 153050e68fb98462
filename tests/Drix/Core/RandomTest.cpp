/*
 * RandomInt and RandomFloat draw from the C runtime generator seeded with Platform::SeedRand.
 * RandomInt returns a value in an inclusive range by scaling one draw over 32768 onto the number
 * of values.
 */
#include "Core/Random.h"

#include "platform/os/CrtRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

TEST(Random, RandomIntCoversTheRangeWithoutPassingIt)
{
    Platform::SeedRand(5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
    {
        EXPECT_EQ(RandomInt(3, 3), 3);
        const int v = RandomInt(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 4);
        seen.insert(v);
    }
    // All seven values from -2 to 4 appear.
    EXPECT_EQ(seen.size(), 7u);
}

TEST(Random, PicksAreFixedFunctionsOfTheSharedSeed)
{
    // After srand(1) the runtime draws 41, 18467, 6334, 26500, ...
    Platform::SeedRand(1);
    EXPECT_EQ(RandomInt(0, 9), 0);    // 41 / 32768 * 10
    EXPECT_EQ(RandomInt(0, 9), 5);    // 18467 / 32768 * 10
    EXPECT_EQ(RandomInt(10, 13), 10); // 6334 / 32768 * 4
    // With the range 0 to 32767 the fourth draw, 26500, comes back unchanged; an empty range
    // returns its single bound.
    EXPECT_FLOAT_EQ(RandomFloat(0, 32767), 26500.0f);
    EXPECT_EQ(RandomFloat(2, 2), 2.0f);
}

} // namespace
