#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 10: builds soldiers on a tile. Archived keys after "event_type": "player_id", "tile_id",
// "number".
class BuildSoldierEvent final : public GameEvent
{
    DRIX_REFLECTED_TYPE(BuildSoldierEvent)

public:
    static constexpr int32_t kType = kEventBuildSoldier;

    BuildSoldierEvent(int32_t playerId, int32_t tileId, int32_t number);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit BuildSoldierEvent(ByteReader& reader);

    int32_t GetPlayerId() const { return m_playerId; }
    int32_t GetTileId() const { return m_tileId; }
    int32_t GetNumber() const { return m_number; }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();

private:
    void SetPlayerId(int32_t value) { m_playerId = value; }
    void SetTileId(int32_t value) { m_tileId = value; }
    void SetNumber(int32_t value) { m_number = value; }

    int32_t m_playerId = 0;
    int32_t m_tileId = 0;
    int32_t m_number = 0;
};
