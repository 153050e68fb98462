/*
 * Defines the cannon-selection command. Its player and tile values live in the PlayerTileCommand
 * base, and the tile is archived under the key "source_tile_id".
 */
#include "game/match/events/SelectCannonEvent.h"

DRIX_DEFINE_REFLECTED_TYPE(SelectCannonEvent, GameEvent, nullptr)

SelectCannonEvent::SelectCannonEvent(int32_t playerId, int32_t sourceTileId)
    : PlayerTileCommand(kType, playerId, sourceTileId)
{
}

// Only the event type is set here; ReadArchive then fills the player and tile from the archive.
SelectCannonEvent::SelectCannonEvent(ByteReader& reader) : PlayerTileCommand(kType)
{
    ReadArchive(reader);
}

void SelectCannonEvent::RegisterProperties()
{
    // The helper registers the player key as well, so each command of this shape passes only its
    // own tile key name.
    RegisterPlayerAndTile<SelectCannonEvent>("source_tile_id");
}
