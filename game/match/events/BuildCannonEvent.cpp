/*
 * Builds the cannon command either from values or from an archive read through its registered
 * keys.
 */
#include "game/match/events/BuildCannonEvent.h"

DRIX_DEFINE_REFLECTED_TYPE(BuildCannonEvent, GameEvent, nullptr)

BuildCannonEvent::BuildCannonEvent(int32_t playerId, int32_t tileId)
    : PlayerTileCommand(kType, playerId, tileId)
{
}

BuildCannonEvent::BuildCannonEvent(ByteReader& reader) : PlayerTileCommand(kType)
{
    ReadArchive(reader);
}

void BuildCannonEvent::RegisterProperties()
{
    // Uses the same key names as the barrack command.
    RegisterPlayerAndTile<BuildCannonEvent>("tile_id");
}
