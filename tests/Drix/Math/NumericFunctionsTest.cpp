/*
 * Tests the integer and easing helpers: rounding to multiples, overlap of start-and-length ranges,
 * EaseInOut with a power, and the fast sine and cosine approximations against std::sin and
 * std::cos.
 */
#include "Math/NumericFunctions.h"

#include "Math/MathFunctions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

TEST(NumericFunctions, Multiples)
{
    EXPECT_EQ(RoundUpToMultiple(4096, 512), 4096u);
    // 4097 is one past 8 * 512, so it rounds up to 9 * 512 = 4608.
    EXPECT_EQ(RoundUpToMultiple(4097, 512), 4608u);
    EXPECT_EQ(RoundUpToMultiple(0, 512), 0u);
    EXPECT_EQ(RoundDownToMultiple(4097, 512), 4096u);
    EXPECT_EQ(RoundDownToMultiple(511, 512), 0u);
}

TEST(NumericFunctions, RangesOverlap)
{
    EXPECT_TRUE(RangesOverlap(10, 5, 14, 1));
    // Ranges are given as start and length: start 10 with length 5 ends before 15.
    EXPECT_FALSE(RangesOverlap(10, 5, 15, 1));
    EXPECT_TRUE(RangesOverlap(14, 1, 10, 5));
    EXPECT_FALSE(RangesOverlap(15, 1, 10, 5));
    // Two empty ranges at the same start still count as overlapping.
    EXPECT_TRUE(RangesOverlap(7, 0, 7, 0));
}

TEST(NumericFunctions, EaseInOut)
{
    EXPECT_FLOAT_EQ(EaseInOut(0, 10, 0.5f, 2), 5.0f);
    EXPECT_FLOAT_EQ(EaseInOut(0, 10, 0.25f, 2), 1.25f);
    EXPECT_FLOAT_EQ(EaseInOut(0, 10, 0.75f, 2), 8.75f);
    EXPECT_FLOAT_EQ(EaseInOut(2, 4, 0.3f, 1), 2.6f);
    EXPECT_FLOAT_EQ(EaseInOut(2, 4, 1.0f, 3), 4.0f);
}

TEST(NumericFunctions, FastSinAndCos)
{
    EXPECT_FLOAT_EQ(FastSin(kPi / 2), 1.0f);
    EXPECT_EQ(FastSin(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(FastCos(0.0f), 1.0f);
    for (float x = -20.0f; x < 20.0f; x += 0.37f)
    {
        EXPECT_NEAR(FastSin(x), std::sin(x), 0.0012f) << x;
        EXPECT_NEAR(FastCos(x), std::cos(x), 0.0012f) << x;
    }
}

} // namespace
