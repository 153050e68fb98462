/*
 * Checks the gamepad conversion functions and a pad device reading from a fake pad source.
 * ConvertTrigger maps a raw byte to 0..1, with every value up to 30 reading as 0. ConvertStick
 * maps a pair of 16-bit stick readings to two floats, with a dead zone that depends on the stick.
 * The device test shows buttons and axes taken from the pad state on each BeginFrame, and shows
 * that a failed read keeps the last values.
 */
#include "Input/GamepadDevice.h"

#include "fakes/FakePadSource.h"

#include <gtest/gtest.h>

namespace
{

TEST(GamepadDevice, TriggerCurve)
{
    struct Case
    {
        uint8_t raw;
        float expected;
    };
    const Case cases[] = {
        {0, 0.0f}, {29, 0.0f}, {30, 0.0f}, {31, 0.00054f}, {64, 0.0379f}, {128, 0.2186f}, {200, 0.5926f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GamepadDevice::ConvertTrigger(c.raw), c.expected, 0.0001f) << int(c.raw);
    // Full pull gives exactly 1, so no tolerance is used here.
    EXPECT_EQ(GamepadDevice::ConvertTrigger(255), 1.0f);
}

TEST(GamepadDevice, StickDeadZonesAndScaling)
{
    struct Case
    {
        int16_t x;
        int16_t y;
        int deadZone;
        float expectedX;
        float expectedY;
    };
    // Each case is {x, y, dead zone, expected x, expected y}. Readings inside the dead zone give 0
    // on both axes, and full travel gives ±1, including -32768 and each axis of a full diagonal.
    const Case cases[] = {
        {7849, 0, GamepadDevice::kLeftStickDeadZone, 0.0f, 0.0f}, // on the circle: rescaled to 0
        {7848, 0, GamepadDevice::kLeftStickDeadZone, 0.0f, 0.0f}, // inside the circle
        {5600, 5500, GamepadDevice::kLeftStickDeadZone, 0.0f, 0.0f},
        {16384, 0, GamepadDevice::kLeftStickDeadZone, 0.1713f, 0.0f},
        {32767, 0, GamepadDevice::kLeftStickDeadZone, 1.0f, 0.0f},
        {-32768, 0, GamepadDevice::kLeftStickDeadZone, -1.0f, 0.0f},
        {0, 32767, GamepadDevice::kLeftStickDeadZone, 0.0f, 1.0f}, // up is positive
        {-32768, -32768, GamepadDevice::kLeftStickDeadZone, -1.0f, -1.0f},
        {32767, 32767, GamepadDevice::kLeftStickDeadZone, 1.0f, 1.0f},
        {16384, 0, GamepadDevice::kRightStickDeadZone, 0.1598f, 0.0f},
        {8000, 0, GamepadDevice::kRightStickDeadZone, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        // Starting outside the output range shows that ConvertStick writes both outputs in every
        // case.
        float x = -9.0f;
        float y = -9.0f;
        GamepadDevice::ConvertStick(c.x, c.y, c.deadZone, x, y);
        EXPECT_NEAR(x, c.expectedX, 0.0001f) << c.x << "," << c.y;
        EXPECT_NEAR(y, c.expectedY, 0.0001f) << c.x << "," << c.y;
    }
}

TEST(GamepadDevice, ButtonsAndAxesFollowThePad)
{
    FakePadSource pads;
    pads.enabled = true;
    pads.connected[1] = true;
    pads.states[1].leftTrigger = 255;
    // The device reads the pad when it is built, so the full trigger already reads 1 and its
    // previous value matches, which means no edge.
    GamepadDevice pad(1, pads);
    EXPECT_EQ(pad.Kind(), DeviceKind::Pad);
    EXPECT_EQ(pad.Id(), 1u);
    // The axes start from the pad's present position.
    EXPECT_EQ(pad.GetAxis(0)->Value(), 1.0f);
    EXPECT_EQ(pad.GetAxis(0)->Previous(), 1.0f);
    EXPECT_EQ(pad.GetAxis(2)->Min(), -1.0f);

    // These three buttons appear as ids 0, 1 and 13, and every other id stays up.
    pads.states[1].buttons = Platform::kPadA | Platform::kPadB | Platform::kPadRightShoulder;
    pads.states[1].rightThumbY = -32768;
    pad.BeginFrame(true);
    for (uint32_t id = 0; id < GamepadDevice::kButtonCount; ++id)
        EXPECT_EQ(pad.GetButton(id)->IsDown(), id == 0 || id == 1 || id == 13) << id;
    EXPECT_TRUE(pad.GetButton(0)->JustPressed());
    // A fully pulled-down right stick Y reads -1 on axis 5.
    EXPECT_EQ(pad.GetAxis(5)->Value(), -1.0f);

    // Pulling the cable: the failed read leaves every control as it was.
    pads.connected[1] = false;
    pad.BeginFrame(true);
    EXPECT_TRUE(pad.GetButton(0)->IsDown());
    EXPECT_TRUE(pad.GetButton(1)->IsDown());
    // The held states survive the failed read, but the press edge from the last frame is cleared.
    EXPECT_FALSE(pad.GetButton(0)->JustPressed());
    EXPECT_EQ(pad.GetAxis(5)->Value(), -1.0f);
}

} // namespace
