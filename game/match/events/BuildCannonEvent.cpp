#include "game/match/events/BuildCannonEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(BuildCannonEvent, GameEvent, nullptr)

BuildCannonEvent::BuildCannonEvent(int32_t playerId, int32_t tileId)
    : GameEvent(kType), m_playerId(playerId), m_tileId(tileId)
{
}

BuildCannonEvent::BuildCannonEvent(ByteReader& reader) : GameEvent(kType)
{
    ReadArchive(reader);
}

void BuildCannonEvent::RegisterProperties()
{
    StaticType()->AddProperty(
        MakeScalarProperty<&BuildCannonEvent::GetPlayerId, &BuildCannonEvent::SetPlayerId>(
            MakeStringId("player_id").GetValue()));
    StaticType()->AddProperty(MakeScalarProperty<&BuildCannonEvent::GetTileId, &BuildCannonEvent::SetTileId>(
        MakeStringId("tile_id").GetValue()));
}
