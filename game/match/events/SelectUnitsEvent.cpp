/*
 * Defines the unit-selection command. Its player and source tile are held by the PlayerTileCommand
 * base, and the tile is archived under "source_tile_id".
 */
#include "game/match/events/SelectUnitsEvent.h"

DRIX_DEFINE_REFLECTED_TYPE(SelectUnitsEvent, GameEvent, nullptr)

SelectUnitsEvent::SelectUnitsEvent(int32_t playerId, int32_t sourceTileId)
    : PlayerTileCommand(kType, playerId, sourceTileId)
{
}

SelectUnitsEvent::SelectUnitsEvent(ByteReader& reader) : PlayerTileCommand(kType)
{
    // Only the type is set before this call; ReadArchive supplies the player and tile.
    ReadArchive(reader);
}

void SelectUnitsEvent::RegisterProperties()
{
    // The helper adds the player key; this command gives only its tile key.
    RegisterPlayerAndTile<SelectUnitsEvent>("source_tile_id");
}
