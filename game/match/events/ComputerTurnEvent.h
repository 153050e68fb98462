#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 27: plays a computer player's turn. Raised on each machine, never sent; its values
// are plain fields.
class ComputerTurnEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventComputerTurn;

    ComputerTurnEvent();
};
