#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 53: chooses how many soldiers move. Archived keys after "event_type": "player_id",
// "num_soldiers_to_move", "single_unit_move", "must_play_sound".
class SoldierCountEvent final : public GameEvent
{
    DRIX_REFLECTED_TYPE(SoldierCountEvent)

public:
    static constexpr int32_t kType = kEventSoldierCount;

    SoldierCountEvent(int32_t playerId, int32_t numSoldiersToMove, bool singleUnitMove, bool mustPlaySound);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit SoldierCountEvent(ByteReader& reader);

    int32_t GetPlayerId() const { return m_playerId; }
    int32_t GetNumSoldiersToMove() const { return m_numSoldiersToMove; }
    bool SingleUnitMove() const { return m_singleUnitMove; }
    bool MustPlaySound() const { return m_mustPlaySound; }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();

private:
    void SetPlayerId(int32_t value) { m_playerId = value; }
    void SetNumSoldiersToMove(int32_t value) { m_numSoldiersToMove = value; }
    void SetSingleUnitMove(bool value) { m_singleUnitMove = value; }
    void SetMustPlaySound(bool value) { m_mustPlaySound = value; }

    int32_t m_playerId = 0;
    int32_t m_numSoldiersToMove = 0;
    bool m_singleUnitMove = false;
    bool m_mustPlaySound = false;
};
