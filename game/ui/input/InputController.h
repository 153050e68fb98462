#pragma once

#include "Core/SharedPtr.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Input/InputDevice.h"
#include "game/ui/input/CursorPosition.h"
#include "game/ui/input/InputAction.h"

#include <cstdint>

class DeviceMapping;
class InputDeviceListener;

// The game asks whether an input action (a small integer) was pressed,
// released or is held this frame, never whether a key is down. Each mouse and
// keyboard the input manager announces gets its own mapping, filled with the
// controller's bindings and holding only that device; an action counts when
// any device's mapping reports it. Pads are never attached.
//
// The pointer (position, movement, wheel, the block that hides clicks over
// an overlay, the cursor shown) belongs to the derived class, which knows the
// window; the interface reaches it through this base.
class InputController
{
public:
    struct DeviceBinding
    {
        SharedPtr<DeviceMapping> mapping;
        DeviceKind kind;
    };

    // Connects to the input manager's device signals; the manager's first
    // update then attaches its mouse and keyboard.
    InputController();
    virtual ~InputController();

    InputController(const InputController&) = delete;
    InputController& operator=(const InputController&) = delete;

    virtual bool IsActionPressed(uint32_t action) const = 0;
    virtual bool IsActionReleased(uint32_t action) const = 0;
    virtual bool IsActionHeld(uint32_t action) const = 0;
    // The analogue value of an action bound to an axis; 0 when idle or
    // unbound.
    virtual float GetAxisValue(uint32_t /*action*/) const { return 0.0f; }
    // A new mapping holding the controller's bindings (no device yet).
    virtual SharedPtr<DeviceMapping> CreateBindingTable() = 0;

    // Pads do not vibrate here: nothing ever plays.
    virtual bool IsVibrationPlaying(StringId /*effect*/) const { return false; }
    virtual void PlayVibration(StringId /*effect*/) {}
    virtual void StopVibration() {}

    // In window pixels; (0, 0) without a mouse.
    virtual CursorPosition GetCursorPosition() const = 0;
    virtual bool IsCursorInsideWindow() const = 0;
    virtual bool HasMouseMoved() const = 0;
    // While blocked, the mouse-button actions and the wheel answer nothing.
    virtual bool IsMouseBlocked() const = 0;
    virtual void SetMouseBlocked(bool blocked) = 0;
    virtual void SetCursorIcon(uint32_t index) = 0;
    virtual uint32_t GetCursorIcon() const = 0;
    // Wheel notches this frame.
    virtual float GetWheelDelta() const = 0;
    virtual bool HasWheelMoved() const = 0;

    // The pause action went down this frame (the play state opens its pause
    // menu on it).
    bool IsPausePressed() const { return IsActionPressed(InputAction::Pause); }

    // A developer flag: while set, the world view shows the computer
    // player's timing.
    bool IsAiControlled() const { return m_aiControlled; }
    void SetAiControlled(bool controlled) { m_aiControlled = controlled; }

    // Once per frame, before anything reads actions: updates the input
    // manager's devices, then OnUpdate.
    void Update(float dt);

    bool PressedOnAnyDevice(uint32_t action) const;
    bool ReleasedOnAnyDevice(uint32_t action) const;
    bool HeldOnAnyDevice(uint32_t action) const;

    const Vector<DeviceBinding>& GetDeviceBindings() const { return m_devices; }

    void OnDeviceAdded(InputDevice* device);
    void OnDeviceRemoved(InputDevice* device);

protected:
    virtual void OnUpdate(float dt);

private:
    Vector<DeviceBinding> m_devices;
    SharedPtr<InputDeviceListener> m_addedListener;
    SharedPtr<InputDeviceListener> m_removedListener;
    bool m_aiControlled = false;
};
