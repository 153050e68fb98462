/*
 * Defines the reflected "barrack" rule type, the checked access to its loaded object, and its
 * registration. The static accessors in the header read through Loaded, which asserts that
 * LoadGameRules has set the slot. Registration adds the class creator on every call but adds the
 * three keys only on the first.
 */
#include "game/match/rules/BarrackProperties.h"

#include <cassert>

#include "Core/StringId.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(BarrackProperties, SerialisableObject, "barrack")

const BarrackProperties* BarrackProperties::s_loaded = nullptr;

const BarrackProperties& BarrackProperties::Loaded()
{
    // An assert only checks in builds without NDEBUG.
    assert(s_loaded != nullptr && "the game rules are not loaded");
    return *s_loaded;
}

void RegisterBarrackProperties()
{
    RegisterClassCreator<BarrackProperties>();
    // The function-local flag keeps repeated calls from adding the same three properties twice.
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    TypeDescriptor* type = BarrackProperties::StaticType();
    type->AddProperty(MakeFieldProperty<&BarrackProperties::m_price>(MakeStringId("price").GetValue()));
    type->AddProperty(MakeFieldProperty<&BarrackProperties::m_maximumSoldiersInTurn>(
        MakeStringId("maximum_soldiers_in_turn").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&BarrackProperties::m_timeForBuild>(MakeStringId("time_for_build").GetValue()));
}
