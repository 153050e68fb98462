#pragma once

class Action;

// ExclusiveActionSlot: the claim on one player's sequencer that lets a single
// action go on with a step that must not overlap another action of the same
// player. Each ActionSequencer holds one; actions claim it before such a step
// and release it when they finish or are cancelled. The slot never checks
// whether its holder still runs, so every holder must release it.
class ExclusiveActionSlot
{
public:
    // True when action holds the slot after the call: it held it already, or
    // the slot was empty and now holds it. A slot held by another action is
    // left unchanged and the answer is false.
    bool Claim(Action* action)
    {
        if (m_holder == nullptr)
            m_holder = action;
        return m_holder == action;
    }

    // Empties the slot when action holds it; otherwise nothing changes.
    void Release(const Action* action)
    {
        if (m_holder == action)
            m_holder = nullptr;
    }

    Action* GetHolder() const { return m_holder; }

private:
    Action* m_holder = nullptr;
};
