#pragma once

#include <cstdint>

#include "game/match/events/GameEventType.h"
#include "game/match/events/PlayerTileCommand.h"

// Player command 26: selects the soldiers of a tile. Archived keys after "event_type": "player_id",
// "source_tile_id".
class SelectUnitsEvent final : public PlayerTileCommand
{
    DRIX_REFLECTED_TYPE(SelectUnitsEvent)

public:
    static constexpr int32_t kType = kEventSelectUnits;

    SelectUnitsEvent(int32_t playerId, int32_t sourceTileId);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit SelectUnitsEvent(ByteReader& reader);

    int32_t GetSourceTileId() const { return GetTileValue(); }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();
};
