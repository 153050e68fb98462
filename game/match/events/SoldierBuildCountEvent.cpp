/*
 * Defines the soldier-build-count command: the player, how many soldiers to build, a single-unit
 * flag and a sound flag. Each value is a reflected scalar property with its own key. The reader
 * constructor rebuilds the command through these properties, so RegisterProperties must have run
 * first, in the same order on every machine.
 */
#include "game/match/events/SoldierBuildCountEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(SoldierBuildCountEvent, GameEvent, nullptr)

SoldierBuildCountEvent::SoldierBuildCountEvent(int32_t playerId, int32_t numSoldiersToBuild,
                                               bool singleUnitBuild, bool mustPlaySound)
    : GameEvent(kType), m_playerId(playerId), m_numSoldiersToBuild(numSoldiersToBuild),
      m_singleUnitBuild(singleUnitBuild), m_mustPlaySound(mustPlaySound)
{
}

SoldierBuildCountEvent::SoldierBuildCountEvent(ByteReader& reader) : GameEvent(kType)
{
    // Until this call the count is 0 and both flags are false, set by the member initialisers.
    ReadArchive(reader);
}

void SoldierBuildCountEvent::RegisterProperties()
{
    // The archive order follows these calls: player, count, single-unit flag, sound flag. Changing
    // the order breaks the reading of existing archives.
    StaticType()->AddProperty(
        MakeScalarProperty<&SoldierBuildCountEvent::GetPlayerId, &SoldierBuildCountEvent::SetPlayerId>(
            MakeStringId("player_id").GetValue()));
    StaticType()->AddProperty(MakeScalarProperty<&SoldierBuildCountEvent::GetNumSoldiersToBuild,
                                                 &SoldierBuildCountEvent::SetNumSoldiersToBuild>(
        MakeStringId("num_soldiers_to_build").GetValue()));
    // The flags use bool getters and setters, so they are archived as booleans rather than
    // integers.
    StaticType()->AddProperty(MakeScalarProperty<&SoldierBuildCountEvent::SingleUnitBuild,
                                                 &SoldierBuildCountEvent::SetSingleUnitBuild>(
        MakeStringId("single_unit_build").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&SoldierBuildCountEvent::MustPlaySound, &SoldierBuildCountEvent::SetMustPlaySound>(
            MakeStringId("must_play_sound").GetValue()));
}
