#include "game/match/events/BuildBarrackEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(BuildBarrackEvent, GameEvent, nullptr)

BuildBarrackEvent::BuildBarrackEvent(int32_t playerId, int32_t tileId)
    : GameEvent(kType), m_playerId(playerId), m_tileId(tileId)
{
}

BuildBarrackEvent::BuildBarrackEvent(ByteReader& reader) : GameEvent(kType)
{
    ReadArchive(reader);
}

void BuildBarrackEvent::RegisterProperties()
{
    StaticType()->AddProperty(
        MakeScalarProperty<&BuildBarrackEvent::GetPlayerId, &BuildBarrackEvent::SetPlayerId>(
            MakeStringId("player_id").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&BuildBarrackEvent::GetTileId, &BuildBarrackEvent::SetTileId>(
            MakeStringId("tile_id").GetValue()));
}
