/*
 * Builds the taxi purchase command, which carries only the buying player, from a value or from an
 * archive.
 */
#include "game/match/events/BuildTaxiEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(BuildTaxiEvent, GameEvent, nullptr)

BuildTaxiEvent::BuildTaxiEvent(int32_t playerId) : GameEvent(kType), m_playerId(playerId) {}

BuildTaxiEvent::BuildTaxiEvent(ByteReader& reader) : GameEvent(kType)
{
    ReadArchive(reader);
}

void BuildTaxiEvent::RegisterProperties()
{
    // The single key, player_id, follows event_type in the archive.
    StaticType()->AddProperty(MakeScalarProperty<&BuildTaxiEvent::GetPlayerId, &BuildTaxiEvent::SetPlayerId>(
        MakeStringId("player_id").GetValue()));
}
