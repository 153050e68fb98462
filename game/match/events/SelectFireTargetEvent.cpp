/*
 * Defines the fire-target command: a player, a target tile, and whether that target is chosen or
 * dropped. The direct constructor builds the command locally. The reader constructor rebuilds it
 * from an archive through the scalar properties that RegisterProperties adds, so registration must
 * run before any archive is read.
 */
#include "game/match/events/SelectFireTargetEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(SelectFireTargetEvent, GameEvent, nullptr)

SelectFireTargetEvent::SelectFireTargetEvent(int32_t playerId, int32_t targetTileId, bool selectTarget)
    : GameEvent(kType), m_playerId(playerId), m_targetTileId(targetTileId), m_selectTarget(selectTarget)
{
}

SelectFireTargetEvent::SelectFireTargetEvent(ByteReader& reader) : GameEvent(kType)
{
    // The fields start at 0 and false from their member initialisers, and ReadArchive overwrites
    // them.
    ReadArchive(reader);
}

void SelectFireTargetEvent::RegisterProperties()
{
    // The order of these calls is the archive order, so moving one breaks the reading of archives
    // written in the old order.
    StaticType()->AddProperty(
        MakeScalarProperty<&SelectFireTargetEvent::GetPlayerId, &SelectFireTargetEvent::SetPlayerId>(
            MakeStringId("player_id").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&SelectFireTargetEvent::GetTargetTileId, &SelectFireTargetEvent::SetTargetTileId>(
            MakeStringId("target_tile_id").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&SelectFireTargetEvent::SelectTarget, &SelectFireTargetEvent::SetSelectTarget>(
            MakeStringId("select_target").GetValue()));
}
