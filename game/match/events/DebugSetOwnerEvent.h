#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 21: gives a tile to a player (developer menu). Raised on each machine, never sent; its values
// are plain fields.
class DebugSetOwnerEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventDebugSetOwner;

    // player: the new owner.
    // tile: the tile.
    DebugSetOwnerEvent(uint32_t player, uint32_t tile);

    uint32_t GetPlayer() const { return m_player; }
    uint32_t GetTile() const { return m_tile; }

private:
    uint32_t m_player;
    uint32_t m_tile;
};
