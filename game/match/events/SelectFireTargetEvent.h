#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 48: chooses or drops a cannon's target. Archived keys after "event_type": "player_id",
// "target_tile_id", "select_target".
class SelectFireTargetEvent final : public GameEvent
{
    DRIX_REFLECTED_TYPE(SelectFireTargetEvent)

public:
    static constexpr int32_t kType = kEventSelectFireTarget;

    SelectFireTargetEvent(int32_t playerId, int32_t targetTileId, bool selectTarget);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit SelectFireTargetEvent(ByteReader& reader);

    int32_t GetPlayerId() const { return m_playerId; }
    int32_t GetTargetTileId() const { return m_targetTileId; }
    bool SelectTarget() const { return m_selectTarget; }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();

private:
    void SetPlayerId(int32_t value) { m_playerId = value; }
    void SetTargetTileId(int32_t value) { m_targetTileId = value; }
    void SetSelectTarget(bool value) { m_selectTarget = value; }

    int32_t m_playerId = 0;
    int32_t m_targetTileId = 0;
    bool m_selectTarget = false;
};
