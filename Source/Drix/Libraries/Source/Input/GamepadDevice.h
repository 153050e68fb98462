#pragma once

#include "Input/InputDevice.h"
#include "platform/pads/PadSource.h"

// One game pad, by its user index 0 to 3: 14 buttons and 6 axes (triggers 0
// to 1; sticks -1 to 1 with a circular dead zone, vertical axes growing upwards).
class GamepadDevice final : public InputDevice
{
public:
    static constexpr uint32_t kButtonCount = 14;
    static constexpr uint32_t kAxisCount = 6;
    static constexpr int kLeftStickDeadZone = 7849;
    static constexpr int kRightStickDeadZone = 8689;

    // Reads the pad once (a failed read counts as all zeros) so that the axes
    // start from the pad's present position.
    GamepadDevice(uint32_t userIndex, Platform::PadSource& pads);

    DeviceKind Kind() const override { return DeviceKind::Pad; }
    uint32_t Id() const override { return m_userIndex; }
    // A failed read leaves every control as it was.
    void Poll() override;

    // A trigger byte (0 to 255) as 0 to 1: 0 below the press threshold (30),
    // then the rescaled range above it multiplied once more by the raw value.
    static float ConvertTrigger(uint8_t value);
    // A stick's raw position as (x, y): (0, 0) inside the dead-zone circle,
    // else each normalised component scaled by the magnitude rescaled from the
    // dead zone's edge.
    static void ConvertStick(int16_t x, int16_t y, int deadZone, float& outX, float& outY);

private:
    void Apply(const Platform::PadState& state);

    uint32_t m_userIndex;
    Platform::PadSource& m_pads;
};
