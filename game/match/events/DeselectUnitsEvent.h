#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 30: drops the selected soldiers. Archived keys after "event_type": "player_id",
// "is_move_attack_cancelled".
class DeselectUnitsEvent final : public GameEvent
{
    DRIX_REFLECTED_TYPE(DeselectUnitsEvent)

public:
    static constexpr int32_t kType = kEventDeselectUnits;

    DeselectUnitsEvent(int32_t playerId, bool moveAttackCancelled);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit DeselectUnitsEvent(ByteReader& reader);

    int32_t GetPlayerId() const { return m_playerId; }
    bool IsMoveAttackCancelled() const { return m_moveAttackCancelled; }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();

private:
    void SetPlayerId(int32_t value) { m_playerId = value; }
    void SetMoveAttackCancelled(bool value) { m_moveAttackCancelled = value; }

    int32_t m_playerId = 0;
    bool m_moveAttackCancelled = false;
};
