#include "platform/os/CrtRandom.h"

#include <gtest/gtest.h>

namespace
{

// The first draws of the runtime generator after srand(1) and srand(0), as
// every peer of an online match must reproduce them.
TEST(CrtRandom, MatchesTheRuntimeSequence)
{
    Platform::SeedRand(1);
    const int afterSeed1[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int expected : afterSeed1)
        EXPECT_EQ(Platform::Rand(), expected);

    Platform::CrtRandomState zero(0);
    EXPECT_EQ(zero.Next(), 38);
    EXPECT_EQ(zero.Next(), 7719);
}

TEST(CrtRandom, StaysWithinRandMax)
{
    Platform::CrtRandomState state(0xDEADBEEF);
    for (int i = 0; i < 100000; ++i)
    {
        const int value = state.Next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, Platform::kRandMax);
    }
}

} // namespace
