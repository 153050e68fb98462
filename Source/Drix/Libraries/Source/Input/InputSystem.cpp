/*
 * Implements the device and tracker lists behind the input manager and the fixed per-frame order
 * of device polling, tracker updates and device-set changes.
 */
#include "Input/InputSystem.h"

#include "Input/DeviceSignals.h"
#include "Input/InputDevice.h"
#include "Input/RepeatTracker.h"

InputSystem::~InputSystem()
{
    for (InputDevice* device : m_devices)
        delete device;
    m_devices.Clear();
}

void InputSystem::Update()
{
    // Devices go first so trackers read this frame's control states; devices added afterwards by
    // UpdateDeviceSet begin their first frame on the next update.
    for (size_t i = 0; i < m_devices.Size(); ++i)
        m_devices[i]->BeginFrame(m_enabled);
    for (size_t i = 0; i < m_trackers.Size(); ++i)
        m_trackers[i]->Update();
    UpdateDeviceSet();
}

void InputSystem::AddDevice(InputDevice* device)
{
    if (device == nullptr)
        return;
    m_devices.PushBack(device);
    EmitDeviceAdded(device);
}

void InputSystem::RemoveDevice(InputDevice* device)
{
    if (device == nullptr)
        return;
    // An unlisted device is neither announced nor deleted.
    if (FindPointer(m_devices.Begin(), m_devices.End(), device) == m_devices.End())
        return;
    EmitDeviceRemoved(device);
    // Listeners may have changed the list: look again.
    InputDevice** listed = FindPointer(m_devices.Begin(), m_devices.End(), device);
    if (listed != m_devices.End())
        m_devices.Erase(listed);
    delete device;
}

void InputSystem::AddTracker(RepeatTracker* tracker)
{
    m_trackers.PushBack(tracker);
}

void InputSystem::RemoveTracker(RepeatTracker* tracker)
{
    // Only the first listed occurrence is removed.
    RepeatTracker** listed = FindPointer(m_trackers.Begin(), m_trackers.End(), tracker);
    if (listed != m_trackers.End())
        m_trackers.Erase(listed);
}
