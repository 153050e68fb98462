#pragma once

#include <cstdint>

#include "Math/ColourRgb.h"
#include "Reflection/SerialisableObject.h"

// GeneralProperties: the "general" game-rule object.
// The presentation settings not tied to one game element: camera limits,
// the day-night cycle and its lights, fog, shadow bias, birds, the animation
// frame rate, the game-room countdown and the initial volume ratio.
//
// One field per key; the content gives every value. LoadGameRules stores the
// loaded object in the class's slot, and the static accessors read it from
// there; none may be called before the rules are loaded.
class GeneralProperties : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(GeneralProperties)

public:
    explicit GeneralProperties(uint64_t id) : SerialisableObject(id) {}

    // The slot of the loaded object (not owned).
    static const GeneralProperties* GetLoaded() { return s_loaded; }
    static void SetLoaded(const GeneralProperties* object) { s_loaded = object; }

    static float GetCameraMaxSpeed() { return Loaded().m_cameraMaxSpeed; }
    static float GetCameraMaxAcceleration() { return Loaded().m_cameraMaxAcceleration; }
    static float GetCameraFovZoomInactive() { return Loaded().m_cameraFovZoomInactive; }
    static float GetCameraFovZoomActive() { return Loaded().m_cameraFovZoomActive; }
    static float GetTimeToSetMinUnits() { return Loaded().m_timeToSetMinUnits; }
    static float GetTimeToSetMaxUnits() { return Loaded().m_timeToSetMaxUnits; }
    static float GetDayNightCycleDuration() { return Loaded().m_dayNightCycleDuration; }
    static float GetShadowBias() { return Loaded().m_shadowBias; }
    static float GetFogPlaneTop() { return Loaded().m_fogPlaneTop; }
    static float GetFogPlaneBottom() { return Loaded().m_fogPlaneBottom; }
    static ColourRgb GetFogColour() { return Loaded().m_fogColour; }
    static float GetLightsOnStartFrame() { return Loaded().m_lightsOnStartFrame; }
    static float GetLightsOnEndFrame() { return Loaded().m_lightsOnEndFrame; }
    static float GetLightsOffStartFrame() { return Loaded().m_lightsOffStartFrame; }
    static float GetLightsOffEndFrame() { return Loaded().m_lightsOffEndFrame; }
    // 0: "use_uncooked_flash_files_gameui", 1: "use_uncooked_flash_files_other";
    // false for any other index.
    static bool GetUseUncookedFlashFiles(uint32_t index)
    {
        return index < 2 ? Loaded().m_useUncookedFlashFiles[index] : false;
    }
    static float GetAnimationFps() { return Loaded().m_animationFps; }
    static float GetBirdsSpawnIntervalMin() { return Loaded().m_birdsSpawnIntervalMin; }
    static float GetBirdsSpawnIntervalMax() { return Loaded().m_birdsSpawnIntervalMax; }
    static float GetBirdsSpeedMin() { return Loaded().m_birdsSpeedMin; }
    static float GetBirdsSpeedMax() { return Loaded().m_birdsSpeedMax; }
    static float GetGameRoomCountdownDuration() { return Loaded().m_gameRoomCountdownDuration; }
    static float GetInitialVolumeSettingRatio() { return Loaded().m_initialVolumeSettingRatio; }

private:
    friend void RegisterGeneralProperties();

    static const GeneralProperties& Loaded();

    static const GeneralProperties* s_loaded;

    float m_cameraMaxSpeed = 0.0f;
    float m_cameraMaxAcceleration = 0.0f;
    float m_cameraFovZoomInactive = 0.0f;
    float m_cameraFovZoomActive = 0.0f;
    float m_timeToSetMinUnits = 0.0f;
    float m_timeToSetMaxUnits = 0.0f;
    float m_dayNightCycleDuration = 0.0f;
    float m_shadowBias = 0.0f;
    float m_fogPlaneTop = 0.0f;
    float m_fogPlaneBottom = 0.0f;
    ColourRgb m_fogColour;
    float m_lightsOnStartFrame = 0.0f;
    float m_lightsOnEndFrame = 0.0f;
    float m_lightsOffStartFrame = 0.0f;
    float m_lightsOffEndFrame = 0.0f;
    bool m_useUncookedFlashFiles[2] = {false, false};
    float m_animationFps = 0.0f;
    float m_birdsSpawnIntervalMin = 0.0f;
    float m_birdsSpawnIntervalMax = 0.0f;
    float m_birdsSpeedMin = 0.0f;
    float m_birdsSpeedMax = 0.0f;
    float m_gameRoomCountdownDuration = 0.0f;
    float m_initialVolumeSettingRatio = 0.0f;
};

// Registers the class's creator and, once per process, its keys.
void RegisterGeneralProperties();
