/*
 * SampleWindow keeps the most recent samples up to its capacity and reports their count, mean and
 * population variance, with 0 for both while it is empty.
 */
#include "Core/SampleWindow.h"

#include <gtest/gtest.h>

namespace
{

TEST(SampleWindow, KeepsTheLastSamples)
{
    SampleWindow window(3);
    EXPECT_EQ(window.GetMean(), 0.0f);
    EXPECT_EQ(window.GetVariance(), 0.0f);
    window.Push(1);
    window.Push(2);
    EXPECT_FLOAT_EQ(window.GetMean(), 1.5f);
    // For 1 and 2 the mean is 1.5, and the variance is (0.25 + 0.25) / 2 = 0.25.
    EXPECT_FLOAT_EQ(window.GetVariance(), 0.25f);
    window.Push(3);
    // The fourth sample pushes out the 1, leaving 2, 3 and 4: mean 3, variance (1 + 0 + 1) / 3.
    window.Push(4);
    EXPECT_EQ(window.GetCount(), 3u);
    EXPECT_FLOAT_EQ(window.GetMean(), 3.0f);
    EXPECT_NEAR(window.GetVariance(), 2.0f / 3.0f, 1e-6f);
}

TEST(SampleWindow, ZeroCapacityKeepsNothing)
{
    SampleWindow window(0);
    // With capacity 0 every pushed sample is dropped.
    window.Push(5);
    EXPECT_EQ(window.GetCount(), 0u);
    EXPECT_EQ(window.GetMean(), 0.0f);
}

} // namespace
