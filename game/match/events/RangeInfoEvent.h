#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 55: shows the reachable or targetable tiles of a tile. Archived keys after "event_type":
// "player_id", "tile_id", "range_info_type".
class RangeInfoEvent final : public GameEvent
{
    DRIX_REFLECTED_TYPE(RangeInfoEvent)

public:
    static constexpr int32_t kType = kEventRangeInfo;

    RangeInfoEvent(int32_t playerId, int32_t tileId, int32_t rangeInfoType);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit RangeInfoEvent(ByteReader& reader);

    int32_t GetPlayerId() const { return m_playerId; }
    int32_t GetTileId() const { return m_tileId; }
    int32_t GetRangeInfoType() const { return m_rangeInfoType; }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();

private:
    void SetPlayerId(int32_t value) { m_playerId = value; }
    void SetTileId(int32_t value) { m_tileId = value; }
    void SetRangeInfoType(int32_t value) { m_rangeInfoType = value; }

    int32_t m_playerId = 0;
    int32_t m_tileId = 0;
    int32_t m_rangeInfoType = 0;
};
