/*
 * Combines inputs as one chord: down when all are down, pressed when all are down and one went
 * down this update, and released when each input is either still down or just went up and at least
 * one went up.
 */
#include "Input/ChordState.h"

// A missing input (a control id the device does not have) never reads as down.
bool ChordState::IsDown() const
{
    if (m_inputs.IsEmpty())
        return false;
    for (const DigitalInput* input : m_inputs)
    {
        if (input == nullptr || !input->IsDown())
            return false;
    }
    return true;
}

bool ChordState::JustPressed() const
{
    if (!IsDown())
        return false;
    for (const DigitalInput* input : m_inputs)
    {
        if (input->JustPressed())
            return true;
    }
    return false;
}

bool ChordState::JustReleased() const
{
    bool anyReleased = false;
    for (const DigitalInput* input : m_inputs)
    {
        if (input == nullptr)
            return false;
        const bool released = input->JustReleased();
        // With A held and B just released, this returns true; in the next update B is neither down
        // nor just released, so it returns false.
        if (!released && !input->IsDown())
            return false;
        anyReleased = anyReleased || released;
    }
    return anyReleased;
}

void ChordState::RemoveInput(DigitalInput* input)
{
    DigitalInput** listed = FindPointer(m_inputs.Begin(), m_inputs.End(), input);
    if (listed != m_inputs.End())
        m_inputs.Erase(listed);
}
