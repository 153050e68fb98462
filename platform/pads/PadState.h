#pragma once

#include <cstdint>

namespace Platform
{

// Button bits of PadState::buttons.
constexpr uint16_t kPadDpadUp = 0x0001;
constexpr uint16_t kPadDpadDown = 0x0002;
constexpr uint16_t kPadDpadLeft = 0x0004;
constexpr uint16_t kPadDpadRight = 0x0008;
constexpr uint16_t kPadStart = 0x0010;
constexpr uint16_t kPadBack = 0x0020;
constexpr uint16_t kPadLeftStick = 0x0040;
constexpr uint16_t kPadRightStick = 0x0080;
constexpr uint16_t kPadLeftShoulder = 0x0100;
constexpr uint16_t kPadRightShoulder = 0x0200;
constexpr uint16_t kPadA = 0x1000;
constexpr uint16_t kPadB = 0x2000;
constexpr uint16_t kPadX = 0x4000;
constexpr uint16_t kPadY = 0x8000;

// The pad user indices: pads 0 to 3.
constexpr uint32_t kPadCount = 4;

// Result of PadSource::GetState.
constexpr uint32_t kPadSuccess = 0;
constexpr uint32_t kPadNotConnected = 1167;
constexpr uint32_t kPadBadIndex = 87;

// One pad's state: triggers 0 (released) to 255 (fully pulled); sticks
// -32768 to 32767 with x growing to the right and y growing upwards.
struct PadState
{
    uint32_t packetNumber = 0; // changes whenever the state changes
    uint16_t buttons = 0;
    uint8_t leftTrigger = 0;
    uint8_t rightTrigger = 0;
    int16_t leftThumbX = 0;
    int16_t leftThumbY = 0;
    int16_t rightThumbX = 0;
    int16_t rightThumbY = 0;
};

} // namespace Platform
