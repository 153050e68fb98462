/*
 * Pairs a device slot with an owned PointerReader over axis m_id of the attached device, created
 * on Attach and destroyed on Detach.
 */
#pragma once

#include "Core/OwnerPtr.h"
#include "Input/DeviceSlot.h"
#include "Input/PointerReader.h"

// An analog action's pointer axis; its reader exists only while bound.
class PointerBinding
{
public:
    PointerBinding(DeviceKind kind, uint32_t id, bool invert) : m_slot(kind), m_id(id), m_invert(invert) {}

    bool IsBound() const { return m_slot.IsBound(); }
    bool Accepts(const InputDevice* device) const { return m_slot.Accepts(device); }
    InputDevice* GetDevice() const { return m_slot.GetDevice(); }
    void Attach(InputDevice* device)
    {
        m_slot.Attach(device);
        // device must be non-null; attaching again replaces the previous reader.
        m_reader.Reset(new PointerReader(device->GetPointerAxis(m_id), m_invert));
    }
    void Detach()
    {
        // The reader is destroyed before the slot lets go of the device whose axis it reads.
        m_reader.Reset();
        m_slot.Detach();
    }
    PointerReader* GetReader() const { return m_reader.Get(); }

private:
    DeviceSlot m_slot;
    uint32_t m_id;
    bool m_invert;
    OwnerPtr<PointerReader> m_reader;
};
