/*
 * Builds the barrack command either from values or by reading an archive through the keys
 * registered once.
 */
#include "game/match/events/BuildBarrackEvent.h"

DRIX_DEFINE_REFLECTED_TYPE(BuildBarrackEvent, GameEvent, nullptr)

BuildBarrackEvent::BuildBarrackEvent(int32_t playerId, int32_t tileId)
    : PlayerTileCommand(kType, playerId, tileId)
{
}

BuildBarrackEvent::BuildBarrackEvent(ByteReader& reader) : PlayerTileCommand(kType)
{
    ReadArchive(reader);
}

void BuildBarrackEvent::RegisterProperties()
{
    // Registers the player key plus a tile key named "tile_id".
    RegisterPlayerAndTile<BuildBarrackEvent>("tile_id");
}
