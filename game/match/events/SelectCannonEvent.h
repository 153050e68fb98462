#pragma once

#include <cstdint>

#include "game/match/events/GameEventType.h"
#include "game/match/events/PlayerTileCommand.h"

// Player command 25: selects a cannon. Archived keys after "event_type": "player_id", "source_tile_id".
class SelectCannonEvent final : public PlayerTileCommand
{
    DRIX_REFLECTED_TYPE(SelectCannonEvent)

public:
    static constexpr int32_t kType = kEventSelectCannon;

    SelectCannonEvent(int32_t playerId, int32_t sourceTileId);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit SelectCannonEvent(ByteReader& reader);

    int32_t GetSourceTileId() const { return GetTileValue(); }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();
};
