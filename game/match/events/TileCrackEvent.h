#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Match event 23: cracks a tile, or collapses a tile with fewer than 2 layers. Raised on each machine, never
// sent; its values are plain fields.
class TileCrackEvent final : public GameEvent
{
public:
    static constexpr int32_t kType = kEventTileCrack;

    // tile: the hit tile.
    // flag: passed on to a collapse.
    // delay: seconds before a collapse starts.
    // effectId: the crack effect.
    TileCrackEvent(uint32_t tile, bool flag, float delay, int32_t effectId);

    uint32_t GetTile() const { return m_tile; }
    bool GetFlag() const { return m_flag; }
    float GetDelay() const { return m_delay; }
    int32_t GetEffectId() const { return m_effectId; }

private:
    uint32_t m_tile;
    bool m_flag;
    float m_delay;
    int32_t m_effectId;
};
