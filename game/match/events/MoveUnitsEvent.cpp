/*
 * Defines the move-units command, built from a player and a taxi choice or rebuilt from a
 * message's archive, and registers its two keys.
 */
#include "game/match/events/MoveUnitsEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

// Parent GameEvent, so the inherited event_type key precedes this class's keys.
DRIX_DEFINE_REFLECTED_TYPE(MoveUnitsEvent, GameEvent, nullptr)

MoveUnitsEvent::MoveUnitsEvent(int32_t playerId, bool useTaxi)
    : GameEvent(kType), m_playerId(playerId), m_useTaxi(useTaxi)
{
}

MoveUnitsEvent::MoveUnitsEvent(ByteReader& reader) : GameEvent(kType)
{
    ReadArchive(reader);
}

void MoveUnitsEvent::RegisterProperties()
{
    // player_id is registered first, so it comes first in the archive; swapping these lines
    // changes the byte layout a peer reads.
    StaticType()->AddProperty(MakeScalarProperty<&MoveUnitsEvent::GetPlayerId, &MoveUnitsEvent::SetPlayerId>(
        MakeStringId("player_id").GetValue()));
    StaticType()->AddProperty(MakeScalarProperty<&MoveUnitsEvent::UseTaxi, &MoveUnitsEvent::SetUseTaxi>(
        MakeStringId("use_taxi").GetValue()));
}
