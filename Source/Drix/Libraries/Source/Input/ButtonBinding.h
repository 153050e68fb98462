#pragma once

#include "Input/ControlBinding.h"
#include "Input/DeviceSlot.h"

// A chord part that is one button of a device; the button is looked up on each call.
class ButtonBinding final : public ControlBinding
{
public:
    ButtonBinding(DeviceKind kind, uint32_t id) : m_slot(kind), m_id(id) {}

    bool IsBound() const override { return m_slot.IsBound(); }
    void Attach(InputDevice* device) override { m_slot.Attach(device); }
    void Detach() override { m_slot.Detach(); }
    bool Accepts(const InputDevice* device) const override { return m_slot.Accepts(device); }
    InputDevice* GetDevice() const override { return m_slot.GetDevice(); }
    DigitalInput* GetInput() const override
    {
        return m_slot.IsBound() ? m_slot.GetDevice()->GetButton(m_id) : nullptr;
    }

private:
    DeviceSlot m_slot;
    uint32_t m_id;
};
