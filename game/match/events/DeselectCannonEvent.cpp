/*
 * Defines the deselect-cannon command's reflected type, its two constructors and the registration
 * of its one key, "player_id".
 */
#include "game/match/events/DeselectCannonEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(DeselectCannonEvent, GameEvent, nullptr)

DeselectCannonEvent::DeselectCannonEvent(int32_t playerId) : GameEvent(kType), m_playerId(playerId) {}

DeselectCannonEvent::DeselectCannonEvent(ByteReader& reader) : GameEvent(kType)
{
    ReadArchive(reader);
}

void DeselectCannonEvent::RegisterProperties()
{
    // This type's parent is GameEvent, so an archive holds the base key "event_type" first and
    // then "player_id".
    StaticType()->AddProperty(
        MakeScalarProperty<&DeselectCannonEvent::GetPlayerId, &DeselectCannonEvent::SetPlayerId>(
            MakeStringId("player_id").GetValue()));
}
