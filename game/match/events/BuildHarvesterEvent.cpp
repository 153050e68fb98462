#include "game/match/events/BuildHarvesterEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(BuildHarvesterEvent, GameEvent, nullptr)

BuildHarvesterEvent::BuildHarvesterEvent(int32_t playerId, int32_t tileId)
    : GameEvent(kType), m_playerId(playerId), m_tileId(tileId)
{
}

BuildHarvesterEvent::BuildHarvesterEvent(ByteReader& reader) : GameEvent(kType)
{
    ReadArchive(reader);
}

void BuildHarvesterEvent::RegisterProperties()
{
    StaticType()->AddProperty(
        MakeScalarProperty<&BuildHarvesterEvent::GetPlayerId, &BuildHarvesterEvent::SetPlayerId>(
            MakeStringId("player_id").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&BuildHarvesterEvent::GetTileId, &BuildHarvesterEvent::SetTileId>(
            MakeStringId("tile_id").GetValue()));
}
