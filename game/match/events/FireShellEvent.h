#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 31: fires a shell from a cannon at a tile. Archived keys after "event_type": "player_id",
// "source_tile_id", "target_tile_id".
class FireShellEvent final : public GameEvent
{
    DRIX_REFLECTED_TYPE(FireShellEvent)

public:
    static constexpr int32_t kType = kEventFireShell;

    FireShellEvent(int32_t playerId, int32_t sourceTileId, int32_t targetTileId);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit FireShellEvent(ByteReader& reader);

    int32_t GetPlayerId() const { return m_playerId; }
    int32_t GetSourceTileId() const { return m_sourceTileId; }
    int32_t GetTargetTileId() const { return m_targetTileId; }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();

private:
    void SetPlayerId(int32_t value) { m_playerId = value; }
    void SetSourceTileId(int32_t value) { m_sourceTileId = value; }
    void SetTargetTileId(int32_t value) { m_targetTileId = value; }

    int32_t m_playerId = 0;
    int32_t m_sourceTileId = 0;
    int32_t m_targetTileId = 0;
};
