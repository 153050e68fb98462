#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 5: announces a player's turn. Raised on each machine, never sent; its values
// are plain fields.
class TurnNoticeEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventTurnNotice;

    // player: the player whose turn comes.
    explicit TurnNoticeEvent(uint32_t player);

    uint32_t GetPlayer() const { return m_player; }

private:
    uint32_t m_player;
};
