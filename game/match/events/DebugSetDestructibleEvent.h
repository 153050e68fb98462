#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 54: switches whether a tile can be destroyed (developer menu). Raised on each machine, never
// sent; its values are plain fields.
class DebugSetDestructibleEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventDebugSetDestructible;

    // tile: the tile.
    // destructible: whether the tile can be destroyed.
    DebugSetDestructibleEvent(uint32_t tile, bool destructible);

    uint32_t GetTile() const { return m_tile; }
    bool IsDestructible() const { return m_destructible; }

private:
    uint32_t m_tile;
    bool m_destructible;
};
