/*
 * Samples a theme's time-of-day curves and registers the reflected properties that load them. Each
 * getter takes a time and evaluates the matching curve through SampleCurve or SampleColour. When
 * the curve pointer was never filled in, the getter falls back to zero or a default colour.
 * FindMissingCurve reports the first such gap by its property key, and the registration functions
 * bind each field under that same key string, so the name it returns is the key the content
 * lacked.
 */
#include "game/worldview/PostProcessSettings.h"

#include "Core/StringId.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ObjectProperty.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(LightCurve, SerialisableObject, "LightCurve")
DRIX_DEFINE_REFLECTED_TYPE(PostProcessSettings, SerialisableObject, "PostProcessSettings")

namespace
{

// A null curve yields 0 rather than failing, so settings that lack a curve can still be sampled.
float SampleCurve(const BezierCurve* curve, float time)
{
    return curve != nullptr ? curve->Evaluate(time) : 0.0f;
}

// A null colour curve yields a default-constructed Colour.
Colour SampleColour(const ColourCurve* curve, float time)
{
    return curve != nullptr ? curve->Evaluate(time) : Colour();
}

// Copies red, green and blue and drops alpha; GetCloudColour is the one getter that returns the
// full Colour with its alpha.
ColourRgb Rgb(const Colour& colour)
{
    ColourRgb rgb;
    rgb.r = colour.r;
    rgb.g = colour.g;
    rgb.b = colour.b;
    return rgb;
}

// Property keys are the string ids of these names, which are the same strings FindMissingCurve
// returns.
uint64_t Key(const char* name)
{
    return MakeStringId(name).GetValue();
}

} // namespace

// Both outputs are written on every call, even when one or both curves are missing.
void LightCurve::Sample(float time, ColourRgb& colour, float& intensity) const
{
    colour = Rgb(SampleColour(m_colour, time));
    intensity = SampleCurve(m_intensity, time);
}

float PostProcessSettings::GetBloomIntensity(float time) const
{
    return SampleCurve(m_bloomIntensity, time);
}

float PostProcessSettings::GetBrightPassTreshold(float time) const
{
    return SampleCurve(m_brightPassTreshold, time);
}

float PostProcessSettings::GetNoiseIntensity(float time) const
{
    return SampleCurve(m_noiseIntensity, time);
}

ColourRgb PostProcessSettings::GetSoftLightBlendColour1(float time) const
{
    return Rgb(SampleColour(m_softLightBlendColour1, time));
}

ColourRgb PostProcessSettings::GetSoftLightBlendColour2(float time) const
{
    return Rgb(SampleColour(m_softLightBlendColour2, time));
}

ColourRgb PostProcessSettings::GetFogColour(float time) const
{
    return Rgb(SampleColour(m_fogColour, time));
}

Colour PostProcessSettings::GetCloudColour(float time) const
{
    return SampleColour(m_cloudColour, time);
}

const char* PostProcessSettings::FindMissingCurve() const
{
    // The table order is the report order: the five plain curves first, then each light followed
    // by its two parts, then fog and cloud.
    const struct
    {
        bool present;
        const char* key;
    } curves[] = {
        {m_bloomIntensity != nullptr, "BloomIntensity"},
        {m_brightPassTreshold != nullptr, "BrightPassTreshold"},
        {m_noiseIntensity != nullptr, "NoiseIntensity"},
        {m_softLightBlendColour1 != nullptr, "SoftLightBlendColour1"},
        {m_softLightBlendColour2 != nullptr, "SoftLightBlendColour2"},
        {m_sunLight != nullptr, "SunLight"},
        {m_sunLight == nullptr || m_sunLight->GetLightIntensity() != nullptr, "SunLight.LightIntensity"},
        {m_sunLight == nullptr || m_sunLight->GetLightColour() != nullptr, "SunLight.LightColour"},
        {m_fillLight != nullptr, "FillLight"},
        {m_fillLight == nullptr || m_fillLight->GetLightIntensity() != nullptr, "FillLight.LightIntensity"},
        {m_fillLight == nullptr || m_fillLight->GetLightColour() != nullptr, "FillLight.LightColour"},
        {m_ambientLight != nullptr, "AmbientLight"},
        {m_ambientLight == nullptr || m_ambientLight->GetLightIntensity() != nullptr,
         "AmbientLight.LightIntensity"},
        {m_ambientLight == nullptr || m_ambientLight->GetLightColour() != nullptr,
         "AmbientLight.LightColour"},
        {m_fogColour != nullptr, "FogColour"},
        {m_cloudColour != nullptr, "CloudColour"},
    };
    // A light's part counts as present when the light itself is absent, so a missing SunLight is
    // reported as "SunLight" rather than as one of its parts. With SunLight set but its colour
    // curve missing, the result is "SunLight.LightColour".
    for (const auto& entry : curves)
    {
        if (!entry.present)
            return entry.key;
    }
    // Null means every entry in the table passed.
    return nullptr;
}

const char* GetPostProcessSettingsName()
{
    // Returns the name given to DRIX_DEFINE_REFLECTED_TYPE, "PostProcessSettings".
    return PostProcessSettings::StaticType()->GetName();
}

void RegisterLightCurveType()
{
    // The class creator is registered on every call. Only the property keys sit behind the static
    // flag, so they are added once however often this runs.
    RegisterClassCreator<LightCurve>();
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    TypeDescriptor* type = LightCurve::StaticType();
    // These keys are the second half of the "<light>.LightIntensity" and "<light>.LightColour"
    // names that FindMissingCurve reports.
    type->AddProperty(MakeObjectFieldProperty<&LightCurve::m_intensity>(Key("LightIntensity")));
    type->AddProperty(MakeObjectFieldProperty<&LightCurve::m_colour>(Key("LightColour")));
}

void RegisterPostProcessSettingsType()
{
    // LightCurve is registered first, so the SunLight, FillLight and AmbientLight objects the
    // settings point to have a registered creator.
    RegisterLightCurveType();
    RegisterClassCreator<PostProcessSettings>();
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    using P = PostProcessSettings;
    TypeDescriptor* type = P::StaticType();
    // The three scalar settings go through their getters and setters. The curve fields are bound
    // straight to the private members, which the friend declaration allows.
    type->AddProperty(
        MakeScalarProperty<&P::IsPostEffectsEnabled, &P::SetPostEffectsEnabled>(Key("PostEffectsEnabled")));
    type->AddProperty(MakeScalarProperty<&P::IsTimeLocked, &P::SetTimeLocked>(Key("TimeLocked")));
    type->AddProperty(MakeScalarProperty<&P::GetLockedTime, &P::SetLockedTime>(Key("LockedTime")));
    type->AddProperty(MakeObjectFieldProperty<&P::m_bloomIntensity>(Key("BloomIntensity")));
    type->AddProperty(MakeObjectFieldProperty<&P::m_brightPassTreshold>(Key("BrightPassTreshold")));
    type->AddProperty(MakeObjectFieldProperty<&P::m_noiseIntensity>(Key("NoiseIntensity")));
    type->AddProperty(MakeObjectFieldProperty<&P::m_softLightBlendColour1>(Key("SoftLightBlendColour1")));
    type->AddProperty(MakeObjectFieldProperty<&P::m_softLightBlendColour2>(Key("SoftLightBlendColour2")));
    type->AddProperty(MakeObjectFieldProperty<&P::m_sunLight>(Key("SunLight")));
    type->AddProperty(MakeObjectFieldProperty<&P::m_fillLight>(Key("FillLight")));
    type->AddProperty(MakeObjectFieldProperty<&P::m_ambientLight>(Key("AmbientLight")));
    type->AddProperty(MakeObjectFieldProperty<&P::m_fogColour>(Key("FogColour")));
    type->AddProperty(MakeObjectFieldProperty<&P::m_cloudColour>(Key("CloudColour")));
}
