#pragma once

#include "Input/DigitalInput.h"

#include <cstdint>

// A device button. `up` is the raw state (1 released, 0 pressed) and
// `previousUp` its value at the start of this frame; both start released.
class InputButton final : public DigitalInput
{
public:
    bool IsDown() const override { return m_up == 0; }
    bool JustPressed() const override { return m_up == 0 && m_previousUp != 0; }
    bool JustReleased() const override { return m_up != 0 && m_previousUp == 0; }
    bool IsUp() const override { return m_up != 0; }

    void StorePrevious() { m_previousUp = m_up; }
    void SetUp(bool up) { m_up = up ? 1 : 0; }

private:
    uint8_t m_up = 1;
    uint8_t m_previousUp = 1;
};
