/*
 * Defines the deselect-units command's reflected type, its two constructors and the registration
 * of its two keys.
 */
#include "game/match/events/DeselectUnitsEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

// The parent is GameEvent, so the base key "event_type" comes before this type's keys in every
// archive.
DRIX_DEFINE_REFLECTED_TYPE(DeselectUnitsEvent, GameEvent, nullptr)

DeselectUnitsEvent::DeselectUnitsEvent(int32_t playerId, bool moveAttackCancelled)
    : GameEvent(kType), m_playerId(playerId), m_moveAttackCancelled(moveAttackCancelled)
{
}

DeselectUnitsEvent::DeselectUnitsEvent(ByteReader& reader) : GameEvent(kType)
{
    // Fills both values from the archive; GetReadResult reports a short, bad or mismatched read.
    ReadArchive(reader);
}

void DeselectUnitsEvent::RegisterProperties()
{
    // "player_id" is registered before "is_move_attack_cancelled", and that order is the order of
    // every archive written or read.
    StaticType()->AddProperty(
        MakeScalarProperty<&DeselectUnitsEvent::GetPlayerId, &DeselectUnitsEvent::SetPlayerId>(
            MakeStringId("player_id").GetValue()));
    StaticType()->AddProperty(MakeScalarProperty<&DeselectUnitsEvent::IsMoveAttackCancelled,
                                                 &DeselectUnitsEvent::SetMoveAttackCancelled>(
        MakeStringId("is_move_attack_cancelled").GetValue()));
}
