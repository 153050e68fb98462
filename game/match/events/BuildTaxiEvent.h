#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 11: buys a taxi. Archived keys after "event_type": "player_id".
class BuildTaxiEvent final : public GameEvent
{
    DRIX_REFLECTED_TYPE(BuildTaxiEvent)

public:
    static constexpr int32_t kType = kEventBuildTaxi;

    explicit BuildTaxiEvent(int32_t playerId);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit BuildTaxiEvent(ByteReader& reader);

    int32_t GetPlayerId() const { return m_playerId; }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();

private:
    void SetPlayerId(int32_t value) { m_playerId = value; }

    int32_t m_playerId = 0;
};
