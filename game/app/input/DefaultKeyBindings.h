#pragma once

#include "Input/InputDevice.h"

#include <cstdint>
#include <span>

class DeviceMapping;

// One control of a device kind: mouse controls 0 left, 1 middle, 2 right
// button; keyboard controls are the keyboard device's key ids.
struct InputControl
{
    DeviceKind kind;
    uint32_t control;

    bool operator==(const InputControl&) const = default;
};

// One default binding: an action and one control, or a chord of two controls
// that must all be held together.
struct DefaultKeyBinding
{
    uint32_t action;
    uint32_t controlCount;
    InputControl controls[2];
};

// The game's default keyboard and mouse bindings in installation order (the
// order decides which binding an action's analog value is read from first).
std::span<const DefaultKeyBinding> GetDefaultKeyBindings();

// Binds every default binding into the mapping, in order.
void InstallDefaultKeyBindings(DeviceMapping& mapping);
