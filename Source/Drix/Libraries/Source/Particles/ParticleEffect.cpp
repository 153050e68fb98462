/*
 * Runs one spawned particle effect built from a system configuration. Building creates an emitter
 * for each emitter configuration, depth first through its children, and then links each emitter to
 * the emitters of its child configurations. Each top-level emitter gets a tracker whose matrix
 * follows the world transform. Two private listener classes turn configuration signals into
 * Rebuild or OnConfigurationDestroyed. Rebuild tears everything down and builds again, skipping a
 * dying configuration. A file-level list of live effects lets FromInstance recognise the effects
 * it made by comparing pointers.
 */
#include "Particles/ParticleEffect.h"

#include <cstdio>

namespace
{

// Every effect alive, so that the manager can tell its own instances from
// others without a cast it cannot check.
Vector<ParticleEffect*> s_liveEffects;

} // namespace

// Forwards the system configuration's signals to the effect while it lives.
class ParticleEffect::ConfigurationListener final : public ParticleConfigurationListener
{
public:
    // Holds only a reference, so the effect owns this listener through m_listener and must outlive
    // its connections.
    explicit ConfigurationListener(ParticleEffect& effect) : m_effect(effect) {}

    void OnConfigurationDestroyed() override { m_effect.OnConfigurationDestroyed(); }
    void OnEmittersAdded(const Vector<ParticleEmitterConfiguration*>&) override { m_effect.Rebuild(nullptr); }
    void OnEmittersRemoved(const Vector<ParticleEmitterConfiguration*>&) override
    {
        m_effect.Rebuild(nullptr);
    }

private:
    ParticleEffect& m_effect;
};

// Hears one emitter configuration going away and rebuilds the effect without it.
class ParticleEffect::EmitterListener final : public ParticleConfigurationListener
{
public:
    EmitterListener(ParticleEffect& effect, ParticleEmitterConfiguration* configuration)
        : m_effect(effect), m_configuration(configuration)
    {
    }

    // Passes its own configuration as the dying one, so Rebuild neither disconnects from it nor
    // builds it again.
    void OnConfigurationDestroyed() override { m_effect.Rebuild(m_configuration); }
    ParticleEmitterConfiguration* GetConfiguration() const { return m_configuration; }

private:
    ParticleEffect& m_effect;
    ParticleEmitterConfiguration* m_configuration;
};

ParticleEffect::ParticleEffect(ParticleSystemConfiguration* configuration,
                               const ParticleConfigurationKey& key)
    : m_configuration(configuration), m_listener(new ConfigurationListener(*this)), m_key(key)
{
    // Registered first, so FromInstance finds the effect even while its emitters are being built.
    s_liveEffects.PushBack(this);
    if (m_configuration != nullptr)
    {
        // One listener serves all three signals.
        m_configuration->ConnectEmittersAdded(m_listener);
        m_configuration->ConnectEmittersRemoved(m_listener);
        m_configuration->ConnectDestroyed(m_listener);
    }
    BuildEmitters();
    Restart();
}

ParticleEffect::~ParticleEffect()
{
    // When the system configuration has already gone, m_configuration is null and nothing is
    // disconnected.
    if (m_configuration != nullptr)
        m_configuration->DisconnectDestroyed(m_listener);
    DeleteEmitters();
    DeleteTrackers();
    // Removes only the first match; each effect is pushed once, in its constructor.
    for (size_t i = 0; i < s_liveEffects.Size(); ++i)
    {
        if (s_liveEffects[i] == this)
        {
            s_liveEffects.EraseAt(i);
            break;
        }
    }
}

ParticleEffect* ParticleEffect::FromInstance(ParticleSystemInstance* instance)
{
    // A linear scan by pointer; an instance made by another factory is never in the list, so the
    // result is null.
    for (ParticleEffect* effect : s_liveEffects)
    {
        if (effect == instance)
            return effect;
    }
    return nullptr;
}

void ParticleEffect::AddFinishedListener(const SharedPtr<ParticleFinishedListener>& listener)
{
    // Listeners are held weakly and never removed; one that has been freed is skipped when Lock
    // fails in Update.
    m_finishedListeners.PushBack(WeakPtr<ParticleFinishedListener>(listener));
}

void ParticleEffect::SetColourMultiplier(float r, float g, float b, float a)
{
    for (EmitterInstance* emitter : m_emitters)
        emitter->SetColourMultipliers(Colour{r, g, b, a});
}

void ParticleEffect::Stop()
{
    for (EmitterInstance* emitter : m_emitters)
        emitter->Stop();
}

void ParticleEffect::Update(float dt)
{
    // Trackers take the transform even while orphaned or hidden.
    for (ParticleTracker* tracker : m_trackers)
        tracker->matrix = m_transform;
    if (m_configuration == nullptr)
        return;
    // A hidden configuration stops stepping the emitters, but the finished check below still runs.
    if (!m_configuration->IsHidden())
    {
        for (EmitterInstance* emitter : m_emitters)
            emitter->Update(dt);
    }
    // The report is made once; Restart clears m_finishedTold so it can be made again. An effect
    // whose emitters were all left out is reported finished on its first Update.
    if (!m_finishedTold && !IsAlive())
    {
        m_finishedTold = true;
        // Over a copy: a listener may drop the effect's owner.
        const Vector<WeakPtr<ParticleFinishedListener>> listeners(m_finishedListeners);
        for (const WeakPtr<ParticleFinishedListener>& entry : listeners)
        {
            if (SharedPtr<ParticleFinishedListener> listener = entry.Lock())
                listener->OnParticleSystemFinished();
        }
    }
}

void ParticleEffect::CollectEmitters(Vector<EmitterInstance*>& list, int32_t blendMode, bool lowResolution)
{
    if (m_configuration == nullptr || m_configuration->IsHidden())
        return;
    for (EmitterInstance* emitter : m_emitters)
        emitter->CollectIfMatching(list, blendMode, lowResolution);
}

uint32_t ParticleEffect::GetParticleCount() const
{
    if (m_configuration == nullptr || m_configuration->IsHidden())
        return 0;
    uint32_t count = 0;
    for (const EmitterInstance* emitter : m_emitters)
        count += emitter->GetParticleCount();
    return count;
}

bool ParticleEffect::IsAlive() const
{
    // Counting an orphan as alive keeps it active and stops it from ever reporting finished.
    if (m_configuration == nullptr)
        return true;
    for (const EmitterInstance* emitter : m_emitters)
    {
        if (emitter->IsAlive())
            return true;
    }
    return false;
}

void ParticleEffect::Restart()
{
    for (EmitterInstance* emitter : m_emitters)
        emitter->Reset();
    DeleteTrackers();
    // One new tracker per top-level emitter, added as that emitter's source.
    CreateRootTrackers();
    m_finishedTold = false;
}

void ParticleEffect::BuildEmitters()
{
    if (m_configuration == nullptr)
        return;
    // First phase: create every emitter, recursing through children, so a configuration listed
    // under two parents gets two emitters.
    for (ParticleEmitterConfiguration* configuration : m_configuration->GetEmitterConfigurations())
        CreateEmitter(configuration, true);
    // Second phase: link each emitter to the emitters of its child configurations.
    for (EmitterInstance* emitter : m_emitters)
    {
        Vector<EmitterInstance*> children;
        for (ParticleEmitterConfiguration* child : emitter->GetConfiguration()->GetChildren())
        {
            EmitterInstance* found = nullptr;
            for (EmitterInstance* candidate : m_emitters)
            {
                if (candidate->GetConfiguration() == child)
                    found = candidate; // the last one, as a child listed twice gets two emitters
            }
            // A child that was left out, or is dying, has no emitter and is skipped.
            if (found == nullptr)
                continue;
            children.PushBack(found);
            found->SetIsChild();
        }
        emitter->SetChildren(children);
    }
}

void ParticleEffect::CreateEmitter(ParticleEmitterConfiguration* configuration, bool topLevel)
{
    // The dying configuration is skipped here, during Rebuild, because it is being destroyed.
    if (configuration == nullptr || configuration == m_dying)
        return;
    // A cycle is refused at once (building it would never end); an unloaded
    // configuration waits, and its curves are checked once it is loaded.
    if (configuration->IsInChildrenCycle() || (!configuration->IsUnloaded() && !configuration->IsRunnable()))
    {
        // When a missing curve is found it is named in the log; otherwise the message reports a
        // cycle. The log prints the effect's key name as 16 hex digits.
        const char* missing = configuration->FindMissingCurve();
        std::fprintf(stderr, "particles: emitter %016llx is left out: %s%s\n",
                     static_cast<unsigned long long>(m_key.name.GetValue()),
                     missing != nullptr ? "it has no curve for " : "it is its own child",
                     missing != nullptr ? missing : "");
        return;
    }
    EmitterInstance* emitter = new EmitterInstance(configuration);
    SharedPtr<ParticleConfigurationListener> listener(new EmitterListener(*this, configuration));
    // Each emitter gets its own listener, stored in the same order as m_emitters so that
    // DeleteEmitters can disconnect them later.
    configuration->ConnectDestroyed(listener);
    m_emitterListeners.PushBack(listener);
    m_emitters.PushBack(emitter);
    if (topLevel)
        m_rootEmitters.PushBack(emitter);
    // Recursion after the push puts a parent ahead of its children in m_emitters.
    for (ParticleEmitterConfiguration* child : configuration->GetChildren())
        CreateEmitter(child, false);
}

void ParticleEffect::DeleteEmitters()
{
    for (const SharedPtr<ParticleConfigurationListener>& listener : m_emitterListeners)
    {
        // The static_cast holds because CreateEmitter only ever stores EmitterListener objects
        // here.
        ParticleEmitterConfiguration* configuration =
            static_cast<const EmitterListener&>(*listener.Get()).GetConfiguration();
        // The dying configuration is already emitting its destroyed signal, so it is not
        // disconnected.
        if (configuration != m_dying)
            configuration->DisconnectDestroyed(listener);
    }
    m_emitterListeners.Clear();
    for (EmitterInstance* emitter : m_emitters)
        delete emitter;
    m_emitters.Clear();
    m_rootEmitters.Clear();
}

void ParticleEffect::DeleteTrackers()
{
    for (ParticleTracker* tracker : m_trackers)
        delete tracker;
    m_trackers.Clear();
}

void ParticleEffect::CreateRootTrackers()
{
    for (EmitterInstance* emitter : m_rootEmitters)
    {
        ParticleTracker* tracker = new ParticleTracker();
        emitter->AddSource(tracker);
        m_trackers.PushBack(tracker);
    }
}

void ParticleEffect::Rebuild(ParticleEmitterConfiguration* dying)
{
    // A configuration that is going away is neither disconnected from nor
    // built again; the system's list may still name it.
    m_dying = dying;
    DeleteEmitters();
    DeleteTrackers();
    BuildEmitters();
    Restart();
    // Cleared afterwards so that later builds skip nothing.
    m_dying = nullptr;
}

void ParticleEffect::OnConfigurationDestroyed()
{
    // Nulling the pointer makes the effect orphaned; the destructor and Update then leave the
    // configuration alone.
    m_configuration = nullptr;
    // The emitters' configurations go with it; drop them now, before they do.
    DeleteEmitters();
    DeleteTrackers();
}
