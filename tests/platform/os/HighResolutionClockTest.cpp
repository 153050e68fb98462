/*
 * Checks that clock readings advance across a 20 ms sleep and that a reading function can be
 * installed in place of the real source.
 */
#include "platform/os/HighResolutionClock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace
{

TEST(HighResolutionClock, MonotonicSeconds)
{
    const double start = Platform::GetClockSeconds();
    timespec pause{0, 20'000'000};
    nanosleep(&pause, nullptr);
    const double later = Platform::GetClockSeconds();
    EXPECT_GE(later - start, 0.015);
    EXPECT_LT(later - start, 5.0);
}

double g_fixedReading = 0.0;
double FixedReading()
{
    return g_fixedReading;
}

TEST(HighResolutionClock, SourceCanBeReplaced)
{
    g_fixedReading = 42.5;
    Platform::SetClockSource(&FixedReading);
    EXPECT_EQ(Platform::GetClockSeconds(), 42.5);
    // Passing nullptr puts the real source back.
    Platform::SetClockSource(nullptr);
    EXPECT_NE(Platform::GetClockSeconds(), 42.5);
}

} // namespace
