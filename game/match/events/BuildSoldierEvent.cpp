/*
 * Builds the soldier command from values or from an archive; the keys registered below decide what
 * ReadArchive fills.
 */
#include "game/match/events/BuildSoldierEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

// Registers the reflected type with GameEvent as its base.
DRIX_DEFINE_REFLECTED_TYPE(BuildSoldierEvent, GameEvent, nullptr)

BuildSoldierEvent::BuildSoldierEvent(int32_t playerId, int32_t tileId, int32_t number)
    : GameEvent(kType), m_playerId(playerId), m_tileId(tileId), m_number(number)
{
}

BuildSoldierEvent::BuildSoldierEvent(ByteReader& reader) : GameEvent(kType)
{
    ReadArchive(reader);
}

void BuildSoldierEvent::RegisterProperties()
{
    // Three keys in archive order (player, tile, number), each bound to its getter and setter.
    StaticType()->AddProperty(
        MakeScalarProperty<&BuildSoldierEvent::GetPlayerId, &BuildSoldierEvent::SetPlayerId>(
            MakeStringId("player_id").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&BuildSoldierEvent::GetTileId, &BuildSoldierEvent::SetTileId>(
            MakeStringId("tile_id").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&BuildSoldierEvent::GetNumber, &BuildSoldierEvent::SetNumber>(
            MakeStringId("number").GetValue()));
}
