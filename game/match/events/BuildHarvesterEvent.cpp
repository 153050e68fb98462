/*
 * Builds the harvester command from values or from an archive; ReadArchive relies on the keys
 * RegisterProperties adds.
 */
#include "game/match/events/BuildHarvesterEvent.h"

DRIX_DEFINE_REFLECTED_TYPE(BuildHarvesterEvent, GameEvent, nullptr)

BuildHarvesterEvent::BuildHarvesterEvent(int32_t playerId, int32_t tileId)
    : PlayerTileCommand(kType, playerId, tileId)
{
}

BuildHarvesterEvent::BuildHarvesterEvent(ByteReader& reader) : PlayerTileCommand(kType)
{
    ReadArchive(reader);
}

void BuildHarvesterEvent::RegisterProperties()
{
    // The tile key is named "tile_id" here.
    RegisterPlayerAndTile<BuildHarvesterEvent>("tile_id");
}
