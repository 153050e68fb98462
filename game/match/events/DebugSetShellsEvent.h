#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 51: sets a cannon's shells (developer menu). Raised on each machine, never sent; its values
// are plain fields.
class DebugSetShellsEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventDebugSetShells;

    // tile: the tile.
    // activeShells: active shells.
    // totalShells: total shells.
    DebugSetShellsEvent(uint32_t tile, uint32_t activeShells, uint32_t totalShells);

    uint32_t GetTile() const { return m_tile; }
    uint32_t GetActiveShells() const { return m_activeShells; }
    uint32_t GetTotalShells() const { return m_totalShells; }

private:
    uint32_t m_tile;
    uint32_t m_activeShells;
    uint32_t m_totalShells;
};
