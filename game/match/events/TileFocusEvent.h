#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 40: focuses a tile. Archived keys after "event_type": "player_id", "tile_id",
// "tile_focus_type".
class TileFocusEvent final : public GameEvent
{
    DRIX_REFLECTED_TYPE(TileFocusEvent)

public:
    static constexpr int32_t kType = kEventTileFocus;

    TileFocusEvent(int32_t playerId, int32_t tileId, int32_t tileFocusType);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit TileFocusEvent(ByteReader& reader);

    int32_t GetPlayerId() const { return m_playerId; }
    int32_t GetTileId() const { return m_tileId; }
    int32_t GetTileFocusType() const { return m_tileFocusType; }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();

private:
    void SetPlayerId(int32_t value) { m_playerId = value; }
    void SetTileId(int32_t value) { m_tileId = value; }
    void SetTileFocusType(int32_t value) { m_tileFocusType = value; }

    int32_t m_playerId = 0;
    int32_t m_tileId = 0;
    int32_t m_tileFocusType = 0;
};
