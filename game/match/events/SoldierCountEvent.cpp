/*
 * Defines the soldier-move-count command: the player, how many soldiers move, a single-unit-move
 * flag and a sound flag, each archived as a reflected scalar property. The direct constructor
 * serves local use. The reader constructor reads through the properties registered below.
 */
#include "game/match/events/SoldierCountEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(SoldierCountEvent, GameEvent, nullptr)

SoldierCountEvent::SoldierCountEvent(int32_t playerId, int32_t numSoldiersToMove, bool singleUnitMove,
                                     bool mustPlaySound)
    : GameEvent(kType), m_playerId(playerId), m_numSoldiersToMove(numSoldiersToMove),
      m_singleUnitMove(singleUnitMove), m_mustPlaySound(mustPlaySound)
{
}

SoldierCountEvent::SoldierCountEvent(ByteReader& reader) : GameEvent(kType)
{
    // The fields hold 0 and false from their member initialisers until ReadArchive sets them from
    // the archive.
    ReadArchive(reader);
}

void SoldierCountEvent::RegisterProperties()
{
    // The order of these calls is the archive order (player, count, single-unit flag, sound flag),
    // and it must match on both ends.
    StaticType()->AddProperty(
        MakeScalarProperty<&SoldierCountEvent::GetPlayerId, &SoldierCountEvent::SetPlayerId>(
            MakeStringId("player_id").GetValue()));
    StaticType()->AddProperty(MakeScalarProperty<&SoldierCountEvent::GetNumSoldiersToMove,
                                                 &SoldierCountEvent::SetNumSoldiersToMove>(
        MakeStringId("num_soldiers_to_move").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&SoldierCountEvent::SingleUnitMove, &SoldierCountEvent::SetSingleUnitMove>(
            MakeStringId("single_unit_move").GetValue()));
    // The sound flag is archived last, after the single-unit-move flag.
    StaticType()->AddProperty(
        MakeScalarProperty<&SoldierCountEvent::MustPlaySound, &SoldierCountEvent::SetMustPlaySound>(
            MakeStringId("must_play_sound").GetValue()));
}
