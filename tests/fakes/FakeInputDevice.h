#pragma once

#include "Input/InputDevice.h"

#include <map>

// A device of any kind whose controls tests set directly: the states given
// to Press, Release and Move are applied at the next poll, as hardware would.
class FakeInputDevice final : public InputDevice
{
public:
    FakeInputDevice(DeviceKind kind, uint32_t buttons, uint32_t axes, uint32_t id = 0)
        : m_kind(kind), m_id(id)
    {
        for (uint32_t i = 0; i < buttons; ++i)
            AddButton(i, new InputButton());
        for (uint32_t i = 0; i < axes; ++i)
            AddAxis(i, new InputAxis(0.0f, -1.0f, 1.0f));
    }

    DeviceKind Kind() const override { return m_kind; }
    uint32_t Id() const override { return m_id; }
    void Poll() override
    {
        for (const auto& [id, down] : m_pendingButtons)
            GetButton(id)->SetUp(!down);
        for (const auto& [id, value] : m_pendingAxes)
            GetAxis(id)->SetValue(value);
        m_pendingButtons.clear();
        m_pendingAxes.clear();
        ++polls;
    }

    void Press(uint32_t id) { m_pendingButtons[id] = true; }
    void Release(uint32_t id) { m_pendingButtons[id] = false; }
    void Move(uint32_t axis, float value) { m_pendingAxes[axis] = value; }

    int polls = 0;

private:
    DeviceKind m_kind;
    uint32_t m_id;
    std::map<uint32_t, bool> m_pendingButtons;
    std::map<uint32_t, float> m_pendingAxes;
};
