#pragma once

// The harvester on a tile: whether it may still harvest this turn.
class HarvesterState
{
public:
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }

private:
    bool m_active = false;
};
