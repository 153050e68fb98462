/*
 * Registers with the given device for its lifetime and unregisters on destruction, doing neither
 * when the device pointer is null.
 */
#include "Rendering/DeviceListener.h"

#include "Rendering/RenderDevice.h"

DeviceListener::DeviceListener(RenderDevice* device) : m_device(device)
{
    if (m_device)
        m_device->AddListener(this);
}

DeviceListener::~DeviceListener()
{
    if (m_device)
        m_device->RemoveListener(this);
}
