/*
 * Defines the move-target command: a player, a target tile, and a flag that chooses or drops that
 * target. It uses the same three keys and the same layout as the fire-target command. Local code
 * builds it directly, and received archives are read back through the properties registered below.
 */
#include "game/match/events/SelectMoveTargetEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(SelectMoveTargetEvent, GameEvent, nullptr)

SelectMoveTargetEvent::SelectMoveTargetEvent(int32_t playerId, int32_t targetTileId, bool selectTarget)
    : GameEvent(kType), m_playerId(playerId), m_targetTileId(targetTileId), m_selectTarget(selectTarget)
{
}

SelectMoveTargetEvent::SelectMoveTargetEvent(ByteReader& reader) : GameEvent(kType)
{
    // Relies on RegisterProperties having run first; the fields keep their 0 and false
    // initialisers until this call sets them.
    ReadArchive(reader);
}

void SelectMoveTargetEvent::RegisterProperties()
{
    // The keys are read back in this order, so the sender and receiver must register them
    // identically.
    StaticType()->AddProperty(
        MakeScalarProperty<&SelectMoveTargetEvent::GetPlayerId, &SelectMoveTargetEvent::SetPlayerId>(
            MakeStringId("player_id").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&SelectMoveTargetEvent::GetTargetTileId, &SelectMoveTargetEvent::SetTargetTileId>(
            MakeStringId("target_tile_id").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&SelectMoveTargetEvent::SelectTarget, &SelectMoveTargetEvent::SetSelectTarget>(
            MakeStringId("select_target").GetValue()));
}
