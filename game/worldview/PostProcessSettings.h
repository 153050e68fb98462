#pragma once

#include <cstdint>

#include "Math/Colour.h"
#include "Math/ColourRgb.h"
#include "Particles/BezierCurve.h"
#include "Particles/ColourCurve.h"
#include "Reflection/SerialisableObject.h"

// The colour and intensity of one light over the time of day.
class LightCurve : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(LightCurve)

public:
    explicit LightCurve(uint64_t id) : SerialisableObject(id) {}

    // The colour (RGB) and intensity at the time; a missing curve gives black
    // or 0.
    void Sample(float time, ColourRgb& colour, float& intensity) const;

    BezierCurve* GetLightIntensity() const { return m_intensity; }
    ColourCurve* GetLightColour() const { return m_colour; }
    void SetLightIntensity(BezierCurve* curve) { m_intensity = curve; }
    void SetLightColour(ColourCurve* curve) { m_colour = curve; }

private:
    friend void RegisterLightCurveType();

    BezierCurve* m_intensity = nullptr;
    ColourCurve* m_colour = nullptr;
};

// A visual theme's post effects, lights, fog and cloud colours over the day.
// The curves and light curves are other objects of the same content; a
// missing one samples as 0 or black.
class PostProcessSettings : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(PostProcessSettings)

public:
    explicit PostProcessSettings(uint64_t id) : SerialisableObject(id) {}

    float GetBloomIntensity(float time) const;
    float GetBrightPassTreshold(float time) const;
    float GetNoiseIntensity(float time) const;
    ColourRgb GetSoftLightBlendColour1(float time) const;
    ColourRgb GetSoftLightBlendColour2(float time) const;
    ColourRgb GetFogColour(float time) const;
    Colour GetCloudColour(float time) const;

    LightCurve* GetSunLight() const { return m_sunLight; }
    LightCurve* GetFillLight() const { return m_fillLight; }
    LightCurve* GetAmbientLight() const { return m_ambientLight; }
    ColourCurve* GetFogColourCurve() const { return m_fogColour; }

    // The key of the first curve the settings lack ("SunLight.LightColour"
    // for a light curve's part), or null when every curve is there.
    const char* FindMissingCurve() const;

    bool IsPostEffectsEnabled() const { return m_postEffectsEnabled; }
    void SetPostEffectsEnabled(bool enabled) { m_postEffectsEnabled = enabled; }
    bool IsTimeLocked() const { return m_timeLocked; }
    void SetTimeLocked(bool locked) { m_timeLocked = locked; }
    float GetLockedTime() const { return m_lockedTime; }
    void SetLockedTime(float time) { m_lockedTime = time; }

private:
    friend void RegisterPostProcessSettingsType();

    BezierCurve* m_bloomIntensity = nullptr;
    BezierCurve* m_brightPassTreshold = nullptr;
    BezierCurve* m_noiseIntensity = nullptr;
    ColourCurve* m_softLightBlendColour1 = nullptr;
    ColourCurve* m_softLightBlendColour2 = nullptr;
    LightCurve* m_sunLight = nullptr;
    LightCurve* m_fillLight = nullptr;
    LightCurve* m_ambientLight = nullptr;
    ColourCurve* m_fogColour = nullptr;
    ColourCurve* m_cloudColour = nullptr;
    bool m_postEffectsEnabled = true;
    bool m_timeLocked = false;
    float m_lockedTime = 0.0f;
};

// The type name the world view looks the theme's settings up by.
const char* GetPostProcessSettingsName();

// Class creators and keys (keys once per process).
void RegisterLightCurveType();
// Registers LightCurve first.
void RegisterPostProcessSettingsType();
