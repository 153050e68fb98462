#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 52: sets a tile's soldiers (developer menu). Raised on each machine, never sent; its values
// are plain fields.
class DebugSetSoldiersEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventDebugSetSoldiers;

    // tile: the tile.
    // activeSoldiers: active soldiers.
    // totalSoldiers: total soldiers.
    DebugSetSoldiersEvent(uint32_t tile, uint32_t activeSoldiers, uint32_t totalSoldiers);

    uint32_t GetTile() const { return m_tile; }
    uint32_t GetActiveSoldiers() const { return m_activeSoldiers; }
    uint32_t GetTotalSoldiers() const { return m_totalSoldiers; }

private:
    uint32_t m_tile;
    uint32_t m_activeSoldiers;
    uint32_t m_totalSoldiers;
};
