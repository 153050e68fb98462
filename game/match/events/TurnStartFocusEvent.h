#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 59: focuses the camera on a player at the start of his turn. Raised on each machine, never
// sent; its values are plain fields.
class TurnStartFocusEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventTurnStartFocus;

    // player: the player whose turn starts.
    explicit TurnStartFocusEvent(uint32_t player);

    uint32_t GetPlayer() const { return m_player; }

private:
    uint32_t m_player;
};
