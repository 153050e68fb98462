/*
 * Defines the reflected "soldier" rule object: the accessor behind its static getters, a clamped
 * volume setter, and the registration that binds six content keys to its members.
 * RegisterSoldierProperties must run before content is read so the keys exist; the getters then
 * read whichever object SetLoaded stored.
 */
#include "game/match/rules/SoldierProperties.h"

#include <cassert>

#include "Core/StringId.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(SoldierProperties, SerialisableObject, "soldier")

const SoldierProperties* SoldierProperties::s_loaded = nullptr;

const SoldierProperties& SoldierProperties::Loaded()
{
    // Every static getter in the header passes through here, so calling one before SetLoaded stops
    // on this assertion in builds that keep asserts.
    assert(s_loaded != nullptr && "the game rules are not loaded");
    return *s_loaded;
}

void SoldierProperties::SetVolumeForTransitionSound(float volume)
{
    // For example, 1.5 becomes 1, -0.2 becomes 0 and 0.4 is kept.
    m_volumeForTransitionSound = volume > 1.0f ? 1.0f : (volume < 0.0f ? 0.0f : volume);
}

void RegisterSoldierProperties()
{
    RegisterClassCreator<SoldierProperties>();
    // The creator is registered on every call, but the keys are added only on the first, so a
    // second call never adds a key twice.
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    TypeDescriptor* type = SoldierProperties::StaticType();
    type->AddProperty(MakeFieldProperty<&SoldierProperties::m_freeRoamingRange>(
        MakeStringId("free_roaming_range").GetValue()));
    type->AddProperty(MakeFieldProperty<&SoldierProperties::m_price>(MakeStringId("price").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&SoldierProperties::m_timeForBuild>(MakeStringId("time_for_build").GetValue()));
    type->AddProperty(MakeFieldProperty<&SoldierProperties::m_moveParabolaHeight>(
        MakeStringId("move_parabola_height").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&SoldierProperties::m_moveDuration>(MakeStringId("move_duration").GetValue()));
    // Bound through the getter and setter rather than the field, so a value read from content
    // passes the clamp.
    type->AddProperty(MakeScalarProperty<&SoldierProperties::GetVolumeForTransitionSound,
                                         &SoldierProperties::SetVolumeForTransitionSound>(
        MakeStringId("volume_for_transition_sound").GetValue()));
}
