#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 15: puts a cannon on a tile (developer menu). Raised on each machine, never sent; its values
// are plain fields.
class DebugBuildCannonEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventDebugBuildCannon;

    // tile: the tile.
    explicit DebugBuildCannonEvent(uint32_t tile);

    uint32_t GetTile() const { return m_tile; }

private:
    uint32_t m_tile;
};
