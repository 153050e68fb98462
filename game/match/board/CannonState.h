#pragma once

#include <cstdint>

// The cannon on a tile: whether it may still fire this turn, the shells it
// stores, the part of them that may still be fired this turn, and the shells
// built for it this turn.
class CannonState
{
public:
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    uint32_t GetTotalShells() const { return m_totalShells; }
    void SetTotalShells(uint32_t shells) { m_totalShells = shells; }
    uint32_t GetActiveShells() const { return m_activeShells; }
    void SetActiveShells(uint32_t shells) { m_activeShells = shells; }
    uint32_t GetShellsBuiltThisTurn() const { return m_shellsBuiltThisTurn; }
    void SetShellsBuiltThisTurn(uint32_t shells) { m_shellsBuiltThisTurn = shells; }

private:
    bool m_active = false;
    uint32_t m_totalShells = 0;
    uint32_t m_activeShells = 0;
    uint32_t m_shellsBuiltThisTurn = 0;
};
