#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 34: ends the match after the last elimination. Raised on each machine, never sent; its values
// are plain fields.
class MatchOverEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventMatchOver;

    MatchOverEvent();
};
