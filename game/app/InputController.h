#pragma once

#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "Input/InputDevice.h"

#include <cstdint>

class DeviceMapping;
class InputDeviceListener;

// The game asks whether an input action (a small integer) was pressed,
// released or is held this frame, never whether a key is down. Each mouse and
// keyboard the input manager announces gets its own mapping, filled with the
// controller's bindings and holding only that device; an action counts when
// any device's mapping reports it. Pads are never attached.
//
// Only the part the application shell needs: the bindings a derived class
// makes, the per-frame update and the device scans.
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
    // A new mapping holding the controller's bindings (no device yet).
    virtual SharedPtr<DeviceMapping> CreateBindingTable() = 0;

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
};
