/*
 * Defines the reflected "general" rule type, its slot and the table that binds each content key to
 * one field, so that loading the "general" object writes its values straight into the members.
 * LoadGameRules then stores the object in s_loaded, and the header's static getters read it
 * through Loaded(). Registration must run before any content is loaded, and the getters only after
 * the rules are loaded.
 */
#include "game/match/rules/GeneralProperties.h"

#include <cassert>

#include "Core/StringId.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ScalarProperty.h"

// Ties the class to SerialisableObject as its base and to the name "general", the scope that
// TryLoadGameRules fetches it from.
DRIX_DEFINE_REFLECTED_TYPE(GeneralProperties, SerialisableObject, "general")

const GeneralProperties* GeneralProperties::s_loaded = nullptr;

// Every static getter goes through here, so in builds with assertions a read before the rules are
// loaded, or after a failed load emptied the slot, stops at the assert.
const GeneralProperties& GeneralProperties::Loaded()
{
    assert(s_loaded != nullptr && "the game rules are not loaded");
    return *s_loaded;
}

void RegisterGeneralProperties()
{
    // The creator is registered on every call because each new class registry needs its own; only
    // the key table below is guarded.
    RegisterClassCreator<GeneralProperties>();
    // The keys are added to the type descriptor on the first call only, and the flag is set before
    // the first key is added.
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    TypeDescriptor* type = GeneralProperties::StaticType();
    // Each key's StringId value names the field it fills, so the key string must match the
    // content's spelling exactly.
    type->AddProperty(
        MakeFieldProperty<&GeneralProperties::m_cameraMaxSpeed>(MakeStringId("camera_max_speed").GetValue()));
    type->AddProperty(MakeFieldProperty<&GeneralProperties::m_cameraMaxAcceleration>(
        MakeStringId("camera_max_acceleration").GetValue()));
    type->AddProperty(MakeFieldProperty<&GeneralProperties::m_cameraFovZoomInactive>(
        MakeStringId("camera_fov_zoom_inactive").GetValue()));
    type->AddProperty(MakeFieldProperty<&GeneralProperties::m_cameraFovZoomActive>(
        MakeStringId("camera_fov_zoom_active").GetValue()));
    type->AddProperty(MakeFieldProperty<&GeneralProperties::m_timeToSetMinUnits>(
        MakeStringId("time_to_set_min_units").GetValue()));
    type->AddProperty(MakeFieldProperty<&GeneralProperties::m_timeToSetMaxUnits>(
        MakeStringId("time_to_set_max_units").GetValue()));
    type->AddProperty(MakeFieldProperty<&GeneralProperties::m_dayNightCycleDuration>(
        MakeStringId("day_night_cycle_duration").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&GeneralProperties::m_shadowBias>(MakeStringId("shadow_bias").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&GeneralProperties::m_fogPlaneTop>(MakeStringId("fog_plane_top").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&GeneralProperties::m_fogPlaneBottom>(MakeStringId("fog_plane_bottom").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&GeneralProperties::m_fogColour>(MakeStringId("fog_colour").GetValue()));
    type->AddProperty(MakeFieldProperty<&GeneralProperties::m_lightsOnStartFrame>(
        MakeStringId("lights_on_start_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&GeneralProperties::m_lightsOnEndFrame>(
        MakeStringId("lights_on_end_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&GeneralProperties::m_lightsOffStartFrame>(
        MakeStringId("lights_off_start_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&GeneralProperties::m_lightsOffEndFrame>(
        MakeStringId("lights_off_end_frame").GetValue()));
    // A member pointer cannot address one element of an array, so each of the two flags gets its
    // own getter and setter lambdas instead of MakeFieldProperty; indices 0 and 1 match
    // GetUseUncookedFlashFiles.
    type->AddProperty(new ScalarProperty<GeneralProperties, bool>(
        MakeStringId("use_uncooked_flash_files_gameui").GetValue(),
        [](const GeneralProperties& o) { return o.m_useUncookedFlashFiles[0]; },
        [](GeneralProperties& o, const bool& v) { o.m_useUncookedFlashFiles[0] = v; }));
    type->AddProperty(new ScalarProperty<GeneralProperties, bool>(
        MakeStringId("use_uncooked_flash_files_other").GetValue(),
        [](const GeneralProperties& o) { return o.m_useUncookedFlashFiles[1]; },
        [](GeneralProperties& o, const bool& v) { o.m_useUncookedFlashFiles[1] = v; }));
    type->AddProperty(
        MakeFieldProperty<&GeneralProperties::m_animationFps>(MakeStringId("animation_fps").GetValue()));
    type->AddProperty(MakeFieldProperty<&GeneralProperties::m_birdsSpawnIntervalMin>(
        MakeStringId("birds_spawn_interval_min").GetValue()));
    type->AddProperty(MakeFieldProperty<&GeneralProperties::m_birdsSpawnIntervalMax>(
        MakeStringId("birds_spawn_interval_max").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&GeneralProperties::m_birdsSpeedMin>(MakeStringId("birds_speed_min").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&GeneralProperties::m_birdsSpeedMax>(MakeStringId("birds_speed_max").GetValue()));
    type->AddProperty(MakeFieldProperty<&GeneralProperties::m_gameRoomCountdownDuration>(
        MakeStringId("game_room_countdown_duration").GetValue()));
    type->AddProperty(MakeFieldProperty<&GeneralProperties::m_initialVolumeSettingRatio>(
        MakeStringId("initial_volume_setting_ratio").GetValue()));
}
