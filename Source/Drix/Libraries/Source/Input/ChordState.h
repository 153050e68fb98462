#pragma once

#include "Core/Vector.h"
#include "Input/DigitalInput.h"

// A chord read as one button over its parts' inputs, which it holds only
// while the chord is complete. Pressed in the update in which its last input
// goes down, whatever the order; released in the update in which its first
// input goes up.
class ChordState final : public DigitalInput
{
public:
    bool IsDown() const override;
    bool JustPressed() const override;
    bool JustReleased() const override;
    bool IsUp() const override { return !IsDown(); }

    void AddInput(DigitalInput* input) { m_inputs.PushBack(input); }
    void RemoveInput(DigitalInput* input);
    void ClearInputs() { m_inputs.Clear(); }

private:
    Vector<DigitalInput*> m_inputs;
};
