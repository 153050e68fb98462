/*
 * Binds an analog action to one axis of a device of a given kind; the reader over that axis is
 * created on Attach and destroyed on Detach.
 */
#pragma once

#include "Core/OwnerPtr.h"
#include "Input/AxisReader.h"
#include "Input/DeviceSlot.h"

// An analog action's axis: a device kind and axis id; its reader exists only while bound.
class AxisBinding
{
public:
    AxisBinding(DeviceKind kind, uint32_t axisId, bool invert) : m_slot(kind), m_axisId(axisId), m_invert(invert) {}

    bool IsBound() const { return m_slot.IsBound(); }
    bool Accepts(const InputDevice* device) const { return m_slot.Accepts(device); }
    InputDevice* GetDevice() const { return m_slot.GetDevice(); }
    void Attach(InputDevice* device)
    {
        m_slot.Attach(device);
        // When GetAxis gives null, the reader reads zero for every value.
        m_reader.Reset(new AxisReader(device->GetAxis(m_axisId), m_invert));
    }
    void Detach()
    {
        // The reader goes first, so it never outlives the device binding.
        m_reader.Reset();
        m_slot.Detach();
    }
    AxisReader* GetReader() const { return m_reader.Get(); }

private:
    DeviceSlot m_slot;
    uint32_t m_axisId;
    bool m_invert;
    OwnerPtr<AxisReader> m_reader;
};
