#include "game/match/events/SelectCannonEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(SelectCannonEvent, GameEvent, nullptr)

SelectCannonEvent::SelectCannonEvent(int32_t playerId, int32_t sourceTileId)
    : GameEvent(kType), m_playerId(playerId), m_sourceTileId(sourceTileId)
{
}

SelectCannonEvent::SelectCannonEvent(ByteReader& reader) : GameEvent(kType)
{
    ReadArchive(reader);
}

void SelectCannonEvent::RegisterProperties()
{
    StaticType()->AddProperty(
        MakeScalarProperty<&SelectCannonEvent::GetPlayerId, &SelectCannonEvent::SetPlayerId>(
            MakeStringId("player_id").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&SelectCannonEvent::GetSourceTileId, &SelectCannonEvent::SetSourceTileId>(
            MakeStringId("source_tile_id").GetValue()));
}
