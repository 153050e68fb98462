#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 4: drops one layer of a tile, or collapses a tile with fewer than 2 layers. Raised on each
// machine, never sent; its values are plain fields.
class TileDropEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventTileDrop;

    // tile: the dropping tile.
    // faction: faction of the harvesting player.
    // lastLayer: the tile had its last layer.
    // delayed: the drop waits for the harvested tile.
    TileDropEvent(uint32_t tile, int32_t faction, bool lastLayer, bool delayed);

    uint32_t GetTile() const { return m_tile; }
    int32_t GetFaction() const { return m_faction; }
    bool IsLastLayer() const { return m_lastLayer; }
    bool IsDelayed() const { return m_delayed; }

private:
    uint32_t m_tile;
    int32_t m_faction;
    bool m_lastLayer;
    bool m_delayed;
};
