#pragma once

#include "Core/OwnerPtr.h"
#include "Input/AxisReader.h"
#include "Input/DeviceSlot.h"
#include "Input/PointerReader.h"

// An analog action's control: a device kind and a control id, read through a
// reader that exists only while the binding is attached to a device.
template <class Control, class Reader, Control* (InputDevice::*Find)(uint32_t) const> class AnalogBinding
{
public:
    AnalogBinding(DeviceKind kind, uint32_t id, bool invert) : m_slot(kind), m_id(id), m_invert(invert) {}

    bool IsBound() const { return m_slot.IsBound(); }
    bool Accepts(const InputDevice* device) const { return m_slot.Accepts(device); }
    InputDevice* GetDevice() const { return m_slot.GetDevice(); }
    void Attach(InputDevice* device)
    {
        m_slot.Attach(device);
        m_reader.Reset(new Reader((device->*Find)(m_id), m_invert));
    }
    void Detach()
    {
        m_reader.Reset();
        m_slot.Detach();
    }
    Reader* GetReader() const { return m_reader.Get(); }

private:
    DeviceSlot m_slot;
    uint32_t m_id;
    bool m_invert;
    OwnerPtr<Reader> m_reader;
};

// An axis, mirrored within its range when inverted.
using AxisBinding = AnalogBinding<InputAxis, AxisReader, &InputDevice::GetAxis>;
// A pointer axis, whose delta is negated when inverted.
using PointerBinding = AnalogBinding<PointerAxis, PointerReader, &InputDevice::GetPointerAxis>;
