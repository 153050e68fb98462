#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 1: harvests one tile of the current player automatically. Raised on each machine, never sent;
// its values are plain fields.
class AutoHarvestEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventAutoHarvest;

    // tile: the harvester's tile.
    explicit AutoHarvestEvent(uint32_t tile);

    uint32_t GetTile() const { return m_tile; }

private:
    uint32_t m_tile;
};
