/*
 * Tests SdlPadSource's static helpers for stick and trigger values, and how GetState treats pad
 * slots on a machine with no controllers.
 */
#include "platform/pads/SdlPadSource.h"

#include <gtest/gtest.h>

namespace
{

using Platform::SdlPadSource;

TEST(SdlPadSource, SticksPointUpAndStayInRange)
{
    EXPECT_EQ(SdlPadSource::FlipAxis(0), 0);
    EXPECT_EQ(SdlPadSource::FlipAxis(32767), -32767);
    // Negating -32768 would go past the int16 range, so it clamps to 32767.
    EXPECT_EQ(SdlPadSource::FlipAxis(-32768), 32767);
    EXPECT_EQ(SdlPadSource::FlipAxis(-100), 100);
}

TEST(SdlPadSource, TriggersBecomeBytes)
{
    EXPECT_EQ(SdlPadSource::TriggerByte(0), 0);
    EXPECT_EQ(SdlPadSource::TriggerByte(-5), 0);
    EXPECT_EQ(SdlPadSource::TriggerByte(32767), 255);
    // 16384 of 32767 scales to 128 of 255 after rounding.
    EXPECT_EQ(SdlPadSource::TriggerByte(16384), 128);
}

TEST(SdlPadSource, EmptyAndInvalidIndices)
{
    SdlPadSource pads;
    Platform::PadState state;
    state.buttons = 0x1234;
    // The test machine has no controllers.
    EXPECT_EQ(pads.GetState(0, state), Platform::kPadNotConnected);
    EXPECT_EQ(pads.GetState(4, state), Platform::kPadBadIndex);
    // A failed GetState leaves the caller's state untouched.
    EXPECT_EQ(state.buttons, 0x1234);
}

} // namespace
