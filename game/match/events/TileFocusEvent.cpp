/*
 * Defines the tile-focus command: a player, a tile, and a focus type, each archived as a reflected
 * scalar property under its own key. Archives are read back through the properties that
 * RegisterProperties adds.
 */
#include "game/match/events/TileFocusEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(TileFocusEvent, GameEvent, nullptr)

TileFocusEvent::TileFocusEvent(int32_t playerId, int32_t tileId, int32_t tileFocusType)
    : GameEvent(kType), m_playerId(playerId), m_tileId(tileId), m_tileFocusType(tileFocusType)
{
}

TileFocusEvent::TileFocusEvent(ByteReader& reader) : GameEvent(kType)
{
    // The fields start at 0 from their initialisers; ReadArchive overwrites them.
    ReadArchive(reader);
}

void TileFocusEvent::RegisterProperties()
{
    // The archive order is player, tile, then focus type, and it must stay the same on both ends.
    StaticType()->AddProperty(MakeScalarProperty<&TileFocusEvent::GetPlayerId, &TileFocusEvent::SetPlayerId>(
        MakeStringId("player_id").GetValue()));
    StaticType()->AddProperty(MakeScalarProperty<&TileFocusEvent::GetTileId, &TileFocusEvent::SetTileId>(
        MakeStringId("tile_id").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&TileFocusEvent::GetTileFocusType, &TileFocusEvent::SetTileFocusType>(
            MakeStringId("tile_focus_type").GetValue()));
}
