/*
 * Defines the reflected "taxi" rule object, its asserted accessor for the loaded instance, a
 * clamped volume setter and the registration of four content keys. Registration must come before
 * content is read; the static getters need SetLoaded first.
 */
#include "game/match/rules/TaxiProperties.h"

#include <cassert>

#include "Core/StringId.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(TaxiProperties, SerialisableObject, "taxi")

const TaxiProperties* TaxiProperties::s_loaded = nullptr;

const TaxiProperties& TaxiProperties::Loaded()
{
    assert(s_loaded != nullptr && "the game rules are not loaded");
    return *s_loaded;
}

void TaxiProperties::SetVolumeForTransitionSound(float volume)
{
    // For example, 2.0 becomes 1, -1 becomes 0 and 0.75 is kept.
    m_volumeForTransitionSound = volume > 1.0f ? 1.0f : (volume < 0.0f ? 0.0f : volume);
}

void RegisterTaxiProperties()
{
    RegisterClassCreator<TaxiProperties>();
    // Only the first call adds the keys; later calls still register the creator but return here.
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    TypeDescriptor* type = TaxiProperties::StaticType();
    type->AddProperty(MakeFieldProperty<&TaxiProperties::m_price>(MakeStringId("price").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&TaxiProperties::m_timeForBuild>(MakeStringId("time_for_build").GetValue()));
    type->AddProperty(MakeFieldProperty<&TaxiProperties::m_speed>(MakeStringId("speed").GetValue()));
    // The volume key goes through the setter, so content values outside [0, 1] are clamped on
    // load.
    type->AddProperty(MakeScalarProperty<&TaxiProperties::GetVolumeForTransitionSound,
                                         &TaxiProperties::SetVolumeForTransitionSound>(
        MakeStringId("volume_for_transition_sound").GetValue()));
}
