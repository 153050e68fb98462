#pragma once

#include <cstdint>

#include "game/match/events/GameEventType.h"
#include "game/match/events/PlayerTileCommand.h"

// Player command 8: builds a harvester on a tile. Archived keys after "event_type": "player_id", "tile_id".
class BuildHarvesterEvent final : public PlayerTileCommand
{
    DRIX_REFLECTED_TYPE(BuildHarvesterEvent)

public:
    static constexpr int32_t kType = kEventBuildHarvester;

    BuildHarvesterEvent(int32_t playerId, int32_t tileId);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit BuildHarvesterEvent(ByteReader& reader);

    int32_t GetTileId() const { return GetTileValue(); }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();
};
