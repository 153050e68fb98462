#pragma once

#include "Core/OwnerPtr.h"
#include "Input/ControlBinding.h"
#include "Input/DeviceSlot.h"
#include "Input/ThresholdButton.h"

// A chord part that is an axis of a device beyond a threshold. Its threshold
// button exists only while the part is bound.
class ThresholdBinding final : public ControlBinding
{
public:
    ThresholdBinding(DeviceKind kind, uint32_t axisId, float threshold)
        : m_slot(kind), m_axisId(axisId), m_threshold(threshold)
    {
    }

    bool IsBound() const override { return m_slot.IsBound(); }
    void Attach(InputDevice* device) override
    {
        m_slot.Attach(device);
        m_button.Reset(new ThresholdButton(device->GetAxis(m_axisId), m_threshold));
    }
    void Detach() override
    {
        m_button.Reset();
        m_slot.Detach();
    }
    bool Accepts(const InputDevice* device) const override { return m_slot.Accepts(device); }
    InputDevice* GetDevice() const override { return m_slot.GetDevice(); }
    DigitalInput* GetInput() const override { return m_button.Get(); }

private:
    DeviceSlot m_slot;
    uint32_t m_axisId;
    float m_threshold;
    OwnerPtr<ThresholdButton> m_button;
};
