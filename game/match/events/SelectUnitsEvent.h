#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 26: selects the soldiers of a tile. Archived keys after "event_type": "player_id",
// "source_tile_id".
class SelectUnitsEvent final : public GameEvent
{
    DRIX_REFLECTED_TYPE(SelectUnitsEvent)

public:
    static constexpr int32_t kType = kEventSelectUnits;

    SelectUnitsEvent(int32_t playerId, int32_t sourceTileId);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit SelectUnitsEvent(ByteReader& reader);

    int32_t GetPlayerId() const { return m_playerId; }
    int32_t GetSourceTileId() const { return m_sourceTileId; }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();

private:
    void SetPlayerId(int32_t value) { m_playerId = value; }
    void SetSourceTileId(int32_t value) { m_sourceTileId = value; }

    int32_t m_playerId = 0;
    int32_t m_sourceTileId = 0;
};
