#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 56: starts the current player's turn. Raised on each machine, never sent; its values
// are plain fields.
class StartTurnEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventStartTurn;

    StartTurnEvent();
};
