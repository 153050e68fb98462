#pragma once

// The barrack on a tile: whether it may still build this turn.
class BarrackState
{
public:
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }

private:
    bool m_active = false;
};
