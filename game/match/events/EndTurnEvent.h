#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 24: ends the current player's turn. It has no keys of its own and reports the
// base descriptor, so its archive holds "event_type" alone.
class EndTurnEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventEndTurn;

    EndTurnEvent();
};
