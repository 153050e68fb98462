#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 17: adds a layer to a tile (developer menu). Raised on each machine, never sent; its values
// are plain fields.
class DebugRaiseTileEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventDebugRaiseTile;

    // tile: the tile.
    explicit DebugRaiseTileEvent(uint32_t tile);

    uint32_t GetTile() const { return m_tile; }

private:
    uint32_t m_tile;
};
