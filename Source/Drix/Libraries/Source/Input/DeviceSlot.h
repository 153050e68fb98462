#pragma once

#include "Input/InputDevice.h"

// The wanted device kind and the device a binding is attached to (null while unbound).
class DeviceSlot
{
public:
    explicit DeviceSlot(DeviceKind kind) : m_kind(kind) {}

    bool IsBound() const { return m_device != nullptr; }
    void Attach(InputDevice* device) { m_device = device; }
    void Detach() { m_device = nullptr; }
    bool Accepts(const InputDevice* device) const
    {
        return m_device == nullptr && device != nullptr && device->Kind() == m_kind;
    }
    InputDevice* GetDevice() const { return m_device; }

private:
    DeviceKind m_kind;
    InputDevice* m_device = nullptr;
};
