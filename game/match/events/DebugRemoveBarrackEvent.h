#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 18: removes a tile's barrack (developer menu). Raised on each machine, never sent; its values
// are plain fields.
class DebugRemoveBarrackEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventDebugRemoveBarrack;

    // tile: the tile.
    explicit DebugRemoveBarrackEvent(uint32_t tile);

    uint32_t GetTile() const { return m_tile; }

private:
    uint32_t m_tile;
};
