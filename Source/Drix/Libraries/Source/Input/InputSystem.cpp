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
    bool listed = false;
    for (InputDevice* listedDevice : m_devices)
        listed = listed || listedDevice == device;
    if (!listed)
        return;
    EmitDeviceRemoved(device);
    for (size_t i = 0; i < m_devices.Size(); ++i)
    {
        if (m_devices[i] == device)
        {
            m_devices.EraseAt(i);
            break;
        }
    }
    delete device;
}

void InputSystem::AddTracker(RepeatTracker* tracker)
{
    m_trackers.PushBack(tracker);
}

void InputSystem::RemoveTracker(RepeatTracker* tracker)
{
    for (size_t i = 0; i < m_trackers.Size(); ++i)
    {
        if (m_trackers[i] == tracker)
        {
            m_trackers.EraseAt(i);
            return;
        }
    }
}
