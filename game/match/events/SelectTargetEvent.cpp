/*
 * Defines the target-selection command: a player, a target tile, and whether the target is chosen
 * or dropped. Each of these is archived as a reflected scalar property. The reader constructor
 * depends on the properties that RegisterProperties adds.
 */
#include "game/match/events/SelectTargetEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(SelectTargetEvent, GameEvent, nullptr)

SelectTargetEvent::SelectTargetEvent(int32_t playerId, int32_t targetTileId, bool selectTarget)
    : GameEvent(kType), m_playerId(playerId), m_targetTileId(targetTileId), m_selectTarget(selectTarget)
{
}

SelectTargetEvent::SelectTargetEvent(ByteReader& reader) : GameEvent(kType)
{
    // Reads the fields in registration order; until this call they hold 0 and false.
    ReadArchive(reader);
}

void SelectTargetEvent::RegisterProperties()
{
    // The order of registration sets the archive order: player, then tile, then flag.
    StaticType()->AddProperty(
        MakeScalarProperty<&SelectTargetEvent::GetPlayerId, &SelectTargetEvent::SetPlayerId>(
            MakeStringId("player_id").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&SelectTargetEvent::GetTargetTileId, &SelectTargetEvent::SetTargetTileId>(
            MakeStringId("target_tile_id").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&SelectTargetEvent::SelectTarget, &SelectTargetEvent::SetSelectTarget>(
            MakeStringId("select_target").GetValue()));
}
