#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 22: makes all of a player's tiles neutral and eliminates the player (developer menu). Raised on
// each machine, never sent; its values are plain fields.
class DebugDropTileEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventDebugDropTile;

    // player: the player.
    explicit DebugDropTileEvent(uint32_t player);

    uint32_t GetPlayer() const { return m_player; }

private:
    uint32_t m_player;
};
