#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 39: drops a manually harvested layer, or sinks a tile with fewer than 2 layers. Raised on each
// machine, never sent; its values are plain fields.
class HarvestDropEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventHarvestDrop;

    // tile: the harvested tile.
    // faction: faction of the harvesting player.
    // flag: passed on to a sink.
    HarvestDropEvent(uint32_t tile, int32_t faction, bool flag);

    uint32_t GetTile() const { return m_tile; }
    int32_t GetFaction() const { return m_faction; }
    bool GetFlag() const { return m_flag; }

private:
    uint32_t m_tile;
    int32_t m_faction;
    bool m_flag;
};
