#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 61: chooses how many soldiers to build. Archived keys after "event_type": "player_id",
// "num_soldiers_to_build", "single_unit_build", "must_play_sound".
class SoldierBuildCountEvent final : public GameEvent
{
    DRIX_REFLECTED_TYPE(SoldierBuildCountEvent)

public:
    static constexpr int32_t kType = kEventSoldierBuildCount;

    SoldierBuildCountEvent(int32_t playerId, int32_t numSoldiersToBuild, bool singleUnitBuild,
                           bool mustPlaySound);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit SoldierBuildCountEvent(ByteReader& reader);

    int32_t GetPlayerId() const { return m_playerId; }
    int32_t GetNumSoldiersToBuild() const { return m_numSoldiersToBuild; }
    bool SingleUnitBuild() const { return m_singleUnitBuild; }
    bool MustPlaySound() const { return m_mustPlaySound; }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();

private:
    void SetPlayerId(int32_t value) { m_playerId = value; }
    void SetNumSoldiersToBuild(int32_t value) { m_numSoldiersToBuild = value; }
    void SetSingleUnitBuild(bool value) { m_singleUnitBuild = value; }
    void SetMustPlaySound(bool value) { m_mustPlaySound = value; }

    int32_t m_playerId = 0;
    int32_t m_numSoldiersToBuild = 0;
    bool m_singleUnitBuild = false;
    bool m_mustPlaySound = false;
};
