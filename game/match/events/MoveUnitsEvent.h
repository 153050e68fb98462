#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 41: moves the selected soldiers to the target. Archived keys after "event_type":
// "player_id", "use_taxi".
class MoveUnitsEvent final : public GameEvent
{
    DRIX_REFLECTED_TYPE(MoveUnitsEvent)

public:
    static constexpr int32_t kType = kEventMoveUnits;

    MoveUnitsEvent(int32_t playerId, bool useTaxi);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit MoveUnitsEvent(ByteReader& reader);

    int32_t GetPlayerId() const { return m_playerId; }
    bool UseTaxi() const { return m_useTaxi; }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();

private:
    void SetPlayerId(int32_t value) { m_playerId = value; }
    void SetUseTaxi(bool value) { m_useTaxi = value; }

    int32_t m_playerId = 0;
    bool m_useTaxi = false;
};
