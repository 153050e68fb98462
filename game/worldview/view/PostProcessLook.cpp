/*
 * Evaluates fog, cloud and light colours for a time t from the theme's post-process settings. If
 * no settings are set, each evaluation returns zero values instead of reading them.
 */
#include "game/worldview/view/PostProcessLook.h"

#include "game/worldview/PostProcessSettings.h"

bool PostProcessLook::IsTimeLocked() const
{
    return m_settings != nullptr && m_settings->IsTimeLocked();
}

float PostProcessLook::GetLockedTime() const
{
    return m_settings != nullptr ? m_settings->GetLockedTime() : 0.0f;
}

Vector3 PostProcessLook::EvaluateFogColour(float t) const
{
    if (m_settings == nullptr)
        return Vector3();
    const ColourRgb c = m_settings->GetFogColour(t);
    return Vector3{c.r, c.g, c.b};
}

Vector4 PostProcessLook::EvaluateCloudColour(float t) const
{
    if (m_settings == nullptr)
        return Vector4();
    const Colour c = m_settings->GetCloudColour(t);
    return Vector4(c.r, c.g, c.b, c.a);
}

void PostProcessLook::EvaluateLight(DayLight light, float t, Vector3& colour, float& intensity) const
{
    // The outputs are zeroed first, so every early return leaves black and 0.
    colour = Vector3();
    intensity = 0.0f;
    if (m_settings == nullptr)
        return;
    // Any light other than sun or fill selects the ambient curve. A missing curve returns the
    // zeroed outputs.
    const LightCurve* curve = light == kDayLightSun    ? m_settings->GetSunLight()
                              : light == kDayLightFill ? m_settings->GetFillLight()
                                                       : m_settings->GetAmbientLight();
    if (curve == nullptr)
        return;
    ColourRgb c;
    curve->Sample(t, c, intensity);
    colour = Vector3{c.r, c.g, c.b};
}
