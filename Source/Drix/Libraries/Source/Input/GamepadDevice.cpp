/*
 * Turns one pad's raw platform state into the controls of a GamepadDevice: fourteen buttons read
 * from a bit mask and six axes converted from trigger bytes and stick pairs. The constructor adds
 * every control and seeds the axes from one read, then each Poll reads the pad again and writes
 * the new raw states through Apply. ConvertAxes fixes the axis ids: 0 and 1 for the triggers, 2
 * and 3 for the left stick, 4 and 5 for the right.
 */
#include "Input/GamepadDevice.h"

#include <algorithm>
#include <cmath>

namespace
{

// Button ids 0 to 13 and their bits.
constexpr uint16_t kButtonBits[GamepadDevice::kButtonCount] = {
    Platform::kPadA,
    Platform::kPadB,
    Platform::kPadX,
    Platform::kPadY,
    Platform::kPadBack,
    Platform::kPadStart,
    Platform::kPadDpadUp,
    Platform::kPadDpadDown,
    Platform::kPadDpadLeft,
    Platform::kPadDpadRight,
    Platform::kPadLeftStick,
    Platform::kPadRightStick,
    Platform::kPadLeftShoulder,
    Platform::kPadRightShoulder,
};

constexpr float kTriggerThreshold = 0.117647059f; // 30 / 255
constexpr float kTriggerRange = 0.882352941f;     // 225 / 255

// Dividing by 32768 below zero and by 32767 above maps both -32768 and 32767 to exactly -1 and 1.
float Normalise(int16_t value)
{
    return value < 0 ? static_cast<float>(value) / 32768.0f : static_cast<float>(value) / 32767.0f;
}

struct PadAxes
{
    float values[GamepadDevice::kAxisCount];
};

PadAxes ConvertAxes(const Platform::PadState& state)
{
    PadAxes axes{};
    axes.values[0] = GamepadDevice::ConvertTrigger(state.leftTrigger);
    axes.values[1] = GamepadDevice::ConvertTrigger(state.rightTrigger);
    GamepadDevice::ConvertStick(state.leftThumbX, state.leftThumbY, GamepadDevice::kLeftStickDeadZone,
                                axes.values[2], axes.values[3]);
    GamepadDevice::ConvertStick(state.rightThumbX, state.rightThumbY, GamepadDevice::kRightStickDeadZone,
                                axes.values[4], axes.values[5]);
    return axes;
}

} // namespace

float GamepadDevice::ConvertTrigger(uint8_t value)
{
    const float x = static_cast<float>(value) / 255.0f;
    if (x < kTriggerThreshold)
        return 0.0f;
    // Example: 128 gives x about 0.502, rescaled to about 0.436, for a result of about 0.219; 255
    // gives 1.
    return x * ((x - kTriggerThreshold) / kTriggerRange);
}

void GamepadDevice::ConvertStick(int16_t x, int16_t y, int deadZone, float& outX, float& outY)
{
    // Squares are taken in 64 bits because two squared 16-bit components can reach about 2.1
    // billion, past the 32-bit signed range.
    const int64_t squared = int64_t{x} * x + int64_t{y} * y;
    if (squared < int64_t{deadZone} * deadZone)
    {
        outX = 0.0f;
        outY = 0.0f;
        return;
    }
    const float nx = Normalise(x);
    const float ny = Normalise(y);
    const float magnitude = std::min(std::sqrt(nx * nx + ny * ny), 1.0f);
    const float zone = static_cast<float>(deadZone) / 32767.0f;
    // Example with the left dead zone: x 16384 and y 0 give nx 0.5, zone about 0.24, scale about
    // 0.34 and outX about 0.17.
    const float scale = (magnitude - zone) / (1.0f - zone);
    outX = nx * scale;
    outY = ny * scale;
}

GamepadDevice::GamepadDevice(uint32_t userIndex, Platform::PadSource& pads)
    : m_userIndex(userIndex), m_pads(pads)
{
    for (uint32_t id = 0; id < kButtonCount; ++id)
        AddButton(id, new InputButton());
    Platform::PadState state;
    if (m_pads.GetState(m_userIndex, state) != Platform::kPadSuccess)
        state = Platform::PadState();
    const PadAxes axes = ConvertAxes(state);
    AddAxis(0, new InputAxis(axes.values[0], 0.0f, 1.0f));
    AddAxis(1, new InputAxis(axes.values[1], 0.0f, 1.0f));
    for (uint32_t id = 2; id < kAxisCount; ++id)
        AddAxis(id, new InputAxis(axes.values[id], -1.0f, 1.0f));
}

void GamepadDevice::Poll()
{
    Platform::PadState state;
    if (m_pads.GetState(m_userIndex, state) != Platform::kPadSuccess)
        return;
    Apply(state);
}

void GamepadDevice::Apply(const Platform::PadState& state)
{
    for (uint32_t id = 0; id < kButtonCount; ++id)
        GetButton(id)->SetUp((state.buttons & kButtonBits[id]) == 0);
    const PadAxes axes = ConvertAxes(state);
    for (uint32_t id = 0; id < kAxisCount; ++id)
        GetAxis(id)->SetValue(axes.values[id]);
}
