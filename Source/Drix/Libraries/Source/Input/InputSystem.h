#pragma once

#include "Core/Vector.h"

class InputDevice;
class RepeatTracker;

// The platform-neutral part of the input manager: the devices it owns, the
// repeat trackers it updates each frame, and whether input is enabled.
class InputSystem
{
public:
    InputSystem() = default;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    // Deletes any device still listed, without signals.
    virtual ~InputSystem();
    // Adds and removes devices as the hardware comes and goes.
    virtual void UpdateDeviceSet() = 0;

    // The per-frame step: every device begins its frame (and is polled while
    // enabled), then every repeat tracker updates, then the device set.
    void Update();

    void Enable() { m_enabled = true; }
    void Disable() { m_enabled = false; }
    bool IsEnabled() const { return m_enabled; }

    // Lists the device (the system owns it from now on) and announces it.
    void AddDevice(InputDevice* device);
    // Announces the device's removal while it is still listed and alive, then
    // unlists and deletes it. A device that is not listed (or null) is left alone.
    void RemoveDevice(InputDevice* device);

    void AddTracker(RepeatTracker* tracker);
    void RemoveTracker(RepeatTracker* tracker);

protected:
    const Vector<InputDevice*>& Devices() const { return m_devices; }

private:
    Vector<InputDevice*> m_devices;
    Vector<RepeatTracker*> m_trackers;
    bool m_enabled = true;
};
