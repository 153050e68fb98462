#include "game/match/events/SelectUnitsEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(SelectUnitsEvent, GameEvent, nullptr)

SelectUnitsEvent::SelectUnitsEvent(int32_t playerId, int32_t sourceTileId)
    : GameEvent(kType), m_playerId(playerId), m_sourceTileId(sourceTileId)
{
}

SelectUnitsEvent::SelectUnitsEvent(ByteReader& reader) : GameEvent(kType)
{
    ReadArchive(reader);
}

void SelectUnitsEvent::RegisterProperties()
{
    StaticType()->AddProperty(
        MakeScalarProperty<&SelectUnitsEvent::GetPlayerId, &SelectUnitsEvent::SetPlayerId>(
            MakeStringId("player_id").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&SelectUnitsEvent::GetSourceTileId, &SelectUnitsEvent::SetSourceTileId>(
            MakeStringId("source_tile_id").GetValue()));
}
