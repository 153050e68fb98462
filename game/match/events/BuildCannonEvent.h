#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 7: builds a cannon on a tile. Archived keys after "event_type": "player_id", "tile_id".
class BuildCannonEvent final : public GameEvent
{
    DRIX_REFLECTED_TYPE(BuildCannonEvent)

public:
    static constexpr int32_t kType = kEventBuildCannon;

    BuildCannonEvent(int32_t playerId, int32_t tileId);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit BuildCannonEvent(ByteReader& reader);

    int32_t GetPlayerId() const { return m_playerId; }
    int32_t GetTileId() const { return m_tileId; }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();

private:
    void SetPlayerId(int32_t value) { m_playerId = value; }
    void SetTileId(int32_t value) { m_tileId = value; }

    int32_t m_playerId = 0;
    int32_t m_tileId = 0;
};
