/*
 * Defines the reflected, serialisable emitter configuration. It holds the curves that shape an
 * emitter, a texture id resolved to a texture through the scope it loaded in, a child list and a
 * destroyed signal that running effects listen to. FindMissingCurve, FindIntervalMismatch and
 * IsInChildrenCycle let a builder check whether the configuration can run.
 * RegisterParticleEmitterConfigurationType attaches the serialised properties to the type once,
 * each under a string id made from its key name.
 */
#include "Particles/ParticleEmitterConfiguration.h"

#include "Reflection/ObjectArrayProperty.h"
#include "Reflection/ObjectProperty.h"
#include "Reflection/ScalarProperty.h"
#include "Rendering/GpuResourceManagers.h"
#include "Resources/SerialisableScope.h"

DRIX_DEFINE_REFLECTED_TYPE(ParticleEmitterConfiguration, SerialisableObject, "ParticleEmitterConfiguration")

namespace
{

// Whether the variation curve and both its curves are set.
bool Complete(const VariationCurve* curve)
{
    // False if the variation curve or either of its two curves is null.
    return curve != nullptr && curve->GetValue() != nullptr && curve->GetVariation() != nullptr;
}

bool Reaches(const ParticleEmitterConfiguration* from, const ParticleEmitterConfiguration* target,
             Vector<const ParticleEmitterConfiguration*>& visited)
{
    // A configuration already visited is not explored again, so shared children cost one walk and
    // the search ends even on a cycle.
    for (const ParticleEmitterConfiguration* seen : visited)
    {
        if (seen == from)
            return false;
    }
    visited.PushBack(from);
    for (const ParticleEmitterConfiguration* child : from->GetChildren())
    {
        // Null children are skipped. Example: for A→B→A, Reaches(A, A) visits A, then from B finds
        // the child A equal to the target and returns true.
        if (child == target || (child != nullptr && Reaches(child, target, visited)))
            return true;
    }
    return false;
}

bool SameInterval(const BezierCurve* curve, float interval)
{
    // Compares with exact float equality.
    return curve->GetSampleInterval() == interval;
}

bool SameInterval(const VariationCurve* curve, float interval)
{
    return SameInterval(curve->GetValue(), interval) && SameInterval(curve->GetVariation(), interval);
}

} // namespace

ParticleEmitterConfiguration::ParticleEmitterConfiguration(uint64_t id) : SerialisableObject(id) {}

ParticleEmitterConfiguration::~ParticleEmitterConfiguration()
{
    // Tells each listener still connected that this configuration is going away.
    m_destroyed.EmitOverCopy(&ParticleConfigurationListener::OnConfigurationDestroyed);
}

void ParticleEmitterConfiguration::OnLoaded(SerialisableScope* scope)
{
    // The scope is kept so that a later SetParticleTexture can resolve against the same group.
    m_loadingScope = scope;
    ResolveTexture();
}

void ParticleEmitterConfiguration::SetParticleTexture(const StringId& id)
{
    m_particleTexture = id;
    // While there is no scope yet, only the id is stored, and OnLoaded resolves it later.
    if (m_loadingScope != nullptr)
        ResolveTexture();
}

void ParticleEmitterConfiguration::ResolveTexture()
{
    const ResourceGroup* group = m_loadingScope != nullptr ? m_loadingScope->GetGroup() : nullptr;
    // With no group or no texture manager, the texture becomes an empty TextureRef.
    m_resolvedTexture = group != nullptr && GetTextureManager() != nullptr
                            ? GetTexture(group, m_particleTexture, StringId())
                            : TextureRef();
}

void ParticleEmitterConfiguration::ConnectDestroyed(const SharedPtr<ParticleConfigurationListener>& listener)
{
    m_destroyed.Connect(listener);
}

void ParticleEmitterConfiguration::DisconnectDestroyed(
    const SharedPtr<ParticleConfigurationListener>& listener)
{
    m_destroyed.Disconnect(listener);
}

const char* ParticleEmitterConfiguration::FindMissingCurve() const
{
    const char* missing = nullptr;
    // Records only the first curve that is missing, so the result follows the order of the checks
    // below; a null result means every curve is present.
    auto check = [&missing](bool present, const char* key)
    {
        if (missing == nullptr && !present)
            missing = key;
    };
    check(m_colourOverLife != nullptr && m_colourOverLife->GetRed() != nullptr &&
              m_colourOverLife->GetGreen() != nullptr && m_colourOverLife->GetBlue() != nullptr &&
              m_colourOverLife->GetAlpha() != nullptr,
          "ColourOverLife");
    check(m_initialPosition != nullptr && Complete(m_initialPosition->GetX()) &&
              Complete(m_initialPosition->GetY()) && Complete(m_initialPosition->GetZ()),
          "InitialPosition");
    check(m_initialDirection != nullptr && Complete(m_initialDirection->GetYaw()) &&
              Complete(m_initialDirection->GetPitch()),
          "InitialDirection");
    // The spread angle and the three over-life curves are checked only for being non-null.
    check(m_initialDirectionSpreadAngle != nullptr, "InitialDirectionSpreadAngle");
    check(m_initialColour != nullptr && Complete(m_initialColour->GetRed()) &&
              Complete(m_initialColour->GetGreen()) && Complete(m_initialColour->GetBlue()) &&
              Complete(m_initialColour->GetAlpha()),
          "InitialColour");
    check(Complete(m_initialSize), "InitialSize");
    check(Complete(m_initialRotation), "InitialRotation");
    check(Complete(m_initialRotationRate), "InitialRotationRate");
    check(Complete(m_initialSpeed), "InitialSpeed");
    check(Complete(m_particleLifeTime), "ParticleLifeTime");
    check(Complete(m_spawnRate), "SpawnRate");
    check(m_rotationOverLife != nullptr, "RotationOverLife");
    check(m_sizeOverLife != nullptr, "SizeOverLife");
    check(m_speedOverLife != nullptr, "SpeedOverLife");
    return missing;
}

const char* ParticleEmitterConfiguration::FindIntervalMismatch() const
{
    // Every curve is dereferenced without a null check, so this relies on FindMissingCurve having
    // returned null. The curve over life for speed sets the reference interval.
    const float interval = m_speedOverLife->GetSampleInterval();
    if (!SameInterval(m_colourOverLife->GetRed(), interval) ||
        !SameInterval(m_colourOverLife->GetGreen(), interval) ||
        !SameInterval(m_colourOverLife->GetBlue(), interval) ||
        !SameInterval(m_colourOverLife->GetAlpha(), interval))
        return "ColourOverLife";
    if (!SameInterval(m_initialPosition->GetX(), interval) ||
        !SameInterval(m_initialPosition->GetY(), interval) ||
        !SameInterval(m_initialPosition->GetZ(), interval))
        return "InitialPosition";
    if (!SameInterval(m_initialDirection->GetYaw(), interval) ||
        !SameInterval(m_initialDirection->GetPitch(), interval))
        return "InitialDirection";
    if (!SameInterval(m_initialDirectionSpreadAngle, interval))
        return "InitialDirectionSpreadAngle";
    if (!SameInterval(m_initialColour->GetRed(), interval) ||
        !SameInterval(m_initialColour->GetGreen(), interval) ||
        !SameInterval(m_initialColour->GetBlue(), interval) ||
        !SameInterval(m_initialColour->GetAlpha(), interval))
        return "InitialColour";
    if (!SameInterval(m_initialSize, interval))
        return "InitialSize";
    if (!SameInterval(m_initialRotation, interval))
        return "InitialRotation";
    if (!SameInterval(m_initialRotationRate, interval))
        return "InitialRotationRate";
    if (!SameInterval(m_initialSpeed, interval))
        return "InitialSpeed";
    if (!SameInterval(m_particleLifeTime, interval))
        return "ParticleLifeTime";
    if (!SameInterval(m_rotationOverLife, interval))
        return "RotationOverLife";
    if (!SameInterval(m_sizeOverLife, interval))
        return "SizeOverLife";
    // A null result means every compared curve shares the reference interval.
    return nullptr;
}

bool ParticleEmitterConfiguration::IsInChildrenCycle() const
{
    Vector<const ParticleEmitterConfiguration*> visited;
    // Only a cycle that passes through this configuration counts. Example: for A→B→B, A returns
    // false, but B returns true, so CreateEmitter builds A and then refuses B.
    return Reaches(this, this, visited);
}

void RegisterParticleEmitterConfigurationType()
{
    static bool s_registered = false;
    // Repeated calls return early, so properties are never added twice.
    if (s_registered)
        return;
    s_registered = true;
    using C = ParticleEmitterConfiguration;
    TypeDescriptor* type = C::StaticType();
    auto id = [](const char* key) { return MakeStringId(key).GetValue(); };
    type->AddProperty(MakeFieldProperty<&C::m_blendMode>(id("BlendMode")));
    type->AddProperty(MakeFieldProperty<&C::m_renderMode>(id("RenderMode")));
    type->AddProperty(MakeFieldProperty<&C::m_shouldLoop>(id("ShouldLoop")));
    type->AddProperty(MakeFieldProperty<&C::m_emitterLifeTime>(id("EmitterLifeTime")));
    type->AddProperty(MakeFieldProperty<&C::m_fallOffDistance>(id("FallOffDistance")));
    type->AddProperty(MakeFieldProperty<&C::m_contrastPower>(id("ContrastPower")));
    type->AddProperty(MakeObjectFieldProperty<&C::m_colourOverLife>(id("ColourOverLife")));
    type->AddProperty(MakeFieldProperty<&C::m_gravity>(id("Gravity")));
    // Goes through the getter and SetParticleTexture rather than the field, so setting the id by
    // reflection also resolves the texture once a scope exists.
    type->AddProperty(
        MakeScalarProperty<&C::GetParticleTextureId, &C::SetParticleTexture>(id("ParticleTexture")));
    type->AddProperty(MakeObjectFieldProperty<&C::m_initialPosition>(id("InitialPosition")));
    type->AddProperty(MakeObjectFieldProperty<&C::m_initialDirection>(id("InitialDirection")));
    type->AddProperty(
        MakeObjectFieldProperty<&C::m_initialDirectionSpreadAngle>(id("InitialDirectionSpreadAngle")));
    type->AddProperty(MakeObjectFieldProperty<&C::m_initialColour>(id("InitialColour")));
    type->AddProperty(MakeObjectFieldProperty<&C::m_initialSize>(id("InitialSize")));
    type->AddProperty(MakeObjectFieldProperty<&C::m_initialRotation>(id("InitialRotation")));
    type->AddProperty(MakeObjectFieldProperty<&C::m_initialRotationRate>(id("InitialRotationRate")));
    type->AddProperty(MakeObjectFieldProperty<&C::m_initialSpeed>(id("InitialSpeed")));
    type->AddProperty(MakeObjectFieldProperty<&C::m_particleLifeTime>(id("ParticleLifeTime")));
    type->AddProperty(MakeObjectFieldProperty<&C::m_spawnRate>(id("SpawnRate")));
    type->AddProperty(MakeObjectFieldProperty<&C::m_rotationOverLife>(id("RotationOverLife")));
    type->AddProperty(MakeObjectFieldProperty<&C::m_sizeOverLife>(id("SizeOverLife")));
    type->AddProperty(MakeObjectFieldProperty<&C::m_speedOverLife>(id("SpeedOverLife")));
    // Children is an object array, which the child-list walks above iterate.
    type->AddProperty(MakeObjectArrayProperty<&C::m_children>(id("Children")));
    type->AddProperty(MakeFieldProperty<&C::m_sortingPriority>(id("SortingPriority")));
    type->AddProperty(MakeFieldProperty<&C::m_useLowResolutionRenderer>(id("UseLowResolutionRenderer")));
}
