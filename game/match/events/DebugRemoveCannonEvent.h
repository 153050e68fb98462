#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 19: removes a tile's cannon (developer menu). Raised on each machine, never sent; its values
// are plain fields.
class DebugRemoveCannonEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventDebugRemoveCannon;

    // tile: the tile.
    explicit DebugRemoveCannonEvent(uint32_t tile);

    uint32_t GetTile() const { return m_tile; }

private:
    uint32_t m_tile;
};
