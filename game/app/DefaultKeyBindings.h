#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Device kinds and the controls of the game's default bindings, in the input
// layer's numbering: mouse controls 0 left, 1 middle, 2 right button;
// keyboard controls are the key ids of the keyboard device.
enum class InputDeviceKind : uint8_t
{
    Mouse = 0,
    Keyboard = 1,
    Pad = 2,
};

struct InputControl
{
    InputDeviceKind kind;
    uint32_t control;

    bool operator==(const InputControl&) const = default;
};

// One default binding: an action and one control, or a chord of two controls
// that must all be active together.
struct DefaultKeyBinding
{
    uint32_t action;
    uint32_t controlCount;
    InputControl controls[2];
};

// Where the default bindings go: the binding table of the input controller.
class KeyBindingSink
{
public:
    virtual ~KeyBindingSink() = default;
    virtual void Bind(uint32_t action, InputControl control) = 0;
    virtual void BindChord(uint32_t action, std::span<const InputControl> controls) = 0;
};

// The game's default bindings in installation order (the order decides which
// binding an action's analog value is read from first).
std::span<const DefaultKeyBinding> GetDefaultKeyBindings();

void InstallDefaultKeyBindings(KeyBindingSink& sink);

// The actions the default bindings trigger while exactly the given controls
// are active, in ascending order without repeats; fills up to capacity and
// returns how many there are.
size_t ActionsTriggeredBy(std::span<const InputControl> active, uint32_t* actions, size_t capacity);
