#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 33: moves the developer menu to its previous entry. It has no keys of its own and reports
// the base descriptor, so its archive holds "event_type" alone.
class DebugMenuPreviousEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventDebugMenuPrevious;

    DebugMenuPreviousEvent();
};
