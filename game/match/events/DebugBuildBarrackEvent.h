#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 14: puts a barrack on a tile (developer menu). Raised on each machine, never sent; its values
// are plain fields.
class DebugBuildBarrackEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventDebugBuildBarrack;

    // tile: the tile.
    explicit DebugBuildBarrackEvent(uint32_t tile);

    uint32_t GetTile() const { return m_tile; }

private:
    uint32_t m_tile;
};
