#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 44: eliminates a player. Raised on each machine, never sent; its values
// are plain fields.
class EliminationEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventElimination;

    // eliminatingPlayer: the player who eliminated.
    // eliminatedPlayer: the eliminated player.
    // cause: 0 beaten on the board, 1 left the match.
    EliminationEvent(uint32_t eliminatingPlayer, uint32_t eliminatedPlayer, int32_t cause);

    uint32_t GetEliminatingPlayer() const { return m_eliminatingPlayer; }
    uint32_t GetEliminatedPlayer() const { return m_eliminatedPlayer; }
    int32_t GetCause() const { return m_cause; }

private:
    uint32_t m_eliminatingPlayer;
    uint32_t m_eliminatedPlayer;
    int32_t m_cause;
};
