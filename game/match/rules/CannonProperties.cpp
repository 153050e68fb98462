#include "game/match/rules/CannonProperties.h"

#include <cassert>

#include "Core/StringId.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ScalarProperty.h"

// Defines the reflected "cannon" rule type, the checked access to its loaded object, and its
// registration. Every static accessor in the header reads through Loaded, which asserts that the
// rules are loaded. Its eighteen keys are added once per process, each bound to one field.
DRIX_DEFINE_REFLECTED_TYPE(CannonProperties, SerialisableObject, "cannon")

const CannonProperties* CannonProperties::s_loaded = nullptr;

const CannonProperties& CannonProperties::Loaded()
{
    // An assert only checks in builds without NDEBUG.
    assert(s_loaded != nullptr && "the game rules are not loaded");
    return *s_loaded;
}

void RegisterCannonProperties()
{
    RegisterClassCreator<CannonProperties>();
    static bool s_keysRegistered = false;
    // The function-local flag keeps a second call from adding every cannon key again.
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    // Registration order: the ranges, the cannon's price and build times, then
    // the shells' price, speed and limits (the fields keep both prices together).
    TypeDescriptor* type = CannonProperties::StaticType();
    // Each key is the string id of its text, so a key renamed here no longer matches content
    // written under the old name.
    type->AddProperty(
        MakeFieldProperty<&CannonProperties::m_minimumRange>(MakeStringId("minimum_range").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&CannonProperties::m_maximumRange>(MakeStringId("maximum_range").GetValue()));
    type->AddProperty(MakeFieldProperty<&CannonProperties::m_price>(MakeStringId("price").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&CannonProperties::m_timeForBuild>(MakeStringId("time_for_build").GetValue()));
    // The shell's build time is registered ahead of its price, although the fields declare the
    // shell price right after the cannon price.
    type->AddProperty(MakeFieldProperty<&CannonProperties::m_timeForBuildShell>(
        MakeStringId("time_for_build_shell").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&CannonProperties::m_shellPrice>(MakeStringId("shell_price").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&CannonProperties::m_shellSpeed>(MakeStringId("shell_speed").GetValue()));
    // The shell limits are registered as two int32_t fields, the total and the per-turn count.
    type->AddProperty(
        MakeFieldProperty<&CannonProperties::m_maximumShells>(MakeStringId("maximum_shells").GetValue()));
    type->AddProperty(MakeFieldProperty<&CannonProperties::m_maximumShellsInTurn>(
        MakeStringId("maximum_shells_in_turn").GetValue()));
    type->AddProperty(MakeFieldProperty<&CannonProperties::m_turretAngleDelta>(
        MakeStringId("turret_angle_delta").GetValue()));
    // The animation frame keys follow: turret return begin, barrel aim begin and end, barrel
    // return begin and end, then fire begin. All are float fields.
    type->AddProperty(MakeFieldProperty<&CannonProperties::m_turretReturnBeginFrame>(
        MakeStringId("turret_return_begin_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&CannonProperties::m_barrelAimBeginFrame>(
        MakeStringId("barrel_aim_begin_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&CannonProperties::m_barrelAimEndFrame>(
        MakeStringId("barrel_aim_end_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&CannonProperties::m_barrelReturnBeginFrame>(
        MakeStringId("barrel_return_begin_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&CannonProperties::m_barrelReturnEndFrame>(
        MakeStringId("barrel_return_end_frame").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&CannonProperties::m_fireBeginFrame>(MakeStringId("fire_begin_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&CannonProperties::m_piratesSpecialCaseOrientationDisplacement>(
        MakeStringId("pirates_special_case_orientation_displacement").GetValue()));
    // The last key registered is the last field declared.
    type->AddProperty(MakeFieldProperty<&CannonProperties::m_soldiersKilledPerShell>(
        MakeStringId("soldiers_killed_per_shell").GetValue()));
}
