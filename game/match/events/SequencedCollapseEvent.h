#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 13: collapses a tile after a delay. Raised on each machine, never sent; its values
// are plain fields.
class SequencedCollapseEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventSequencedCollapse;

    // tile: the collapsing tile.
    // flag: passed on to the collapse.
    // delay: seconds before the collapse starts.
    SequencedCollapseEvent(uint32_t tile, bool flag, float delay);

    uint32_t GetTile() const { return m_tile; }
    bool GetFlag() const { return m_flag; }
    float GetDelay() const { return m_delay; }

private:
    uint32_t m_tile;
    bool m_flag;
    float m_delay;
};
