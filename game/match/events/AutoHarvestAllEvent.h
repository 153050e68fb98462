#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 2: starts the automatic harvests of a turn. Raised on each machine, never sent; its values
// are plain fields.
class AutoHarvestAllEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventAutoHarvestAll;

    AutoHarvestAllEvent();
};
