#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 20: removes a tile's harvester (developer menu). Raised on each machine, never sent; its values
// are plain fields.
class DebugRemoveHarvesterEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventDebugRemoveHarvester;

    // tile: the tile.
    explicit DebugRemoveHarvesterEvent(uint32_t tile);

    uint32_t GetTile() const { return m_tile; }

private:
    uint32_t m_tile;
};
