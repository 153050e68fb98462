#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 37: harvests a tile by hand. Archived keys after "event_type": "tile_id".
class ManualHarvestEvent final : public GameEvent
{
    DRIX_REFLECTED_TYPE(ManualHarvestEvent)

public:
    static constexpr int32_t kType = kEventManualHarvest;

    explicit ManualHarvestEvent(int32_t tileId);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit ManualHarvestEvent(ByteReader& reader);

    int32_t GetTileId() const { return m_tileId; }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();

private:
    void SetTileId(int32_t value) { m_tileId = value; }

    int32_t m_tileId = 0;
};
