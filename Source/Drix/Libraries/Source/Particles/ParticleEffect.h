#pragma once

#include <cstdint>

#include "Content/ParticleSystemFactory.h"
#include "Content/ParticleSystemInstance.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "Core/WeakPtr.h"
#include "Math/Colour.h"
#include "Math/Matrix4.h"
#include "Particles/EmitterInstance.h"
#include "Particles/ParticleSystemConfiguration.h"
#include "Particles/ParticleTracker.h"

class ResourceGroup;

// One spawned effect: an emitter for every emitter configuration of its
// system configuration and, depth first, for their children. The top-level
// emitters emit in frames that follow the effect's world transform. A change
// of the configuration's emitter list, or any of its configurations going
// away, rebuilds every emitter and starts the effect again.
//
// Emitter configurations that cannot run (a missing curve, a cycle of
// children) are left out and logged. When the system configuration itself
// goes away the effect is orphaned: it keeps no emitter, stays active and
// never reports finished, so whoever holds it may go on using it.
class ParticleEffect final : public ParticleSystemInstance
{
public:
    // configuration may be null only for tests of an orphaned effect.
    ParticleEffect(ParticleSystemConfiguration* configuration, const ParticleConfigurationKey& key);
    ~ParticleEffect() override;

    ParticleEffect(const ParticleEffect&) = delete;
    ParticleEffect& operator=(const ParticleEffect&) = delete;

    // The effect behind an instance the factory made, or null for any other.
    static ParticleEffect* FromInstance(ParticleSystemInstance* instance);

    // ParticleSystemInstance
    void AddFinishedListener(const SharedPtr<ParticleFinishedListener>& listener) override;
    bool IsActive() const override { return IsAlive(); }
    void SetWorldMatrix(const Matrix4& world) override { m_transform = world; }
    void SetColourMultiplier(float r, float g, float b, float a) override;
    void Stop() override;

    // Moves the frames to the transform, steps every emitter (unless hidden),
    // and tells the finished listeners once the last emitter has died.
    void Update(float dt);
    // Appends the emitters that match (none while hidden).
    void CollectEmitters(Vector<EmitterInstance*>& list, int32_t blendMode, bool lowResolution);
    uint32_t GetParticleCount() const;
    bool IsAlive() const;
    bool IsOrphaned() const { return m_configuration == nullptr; }
    // Drops every particle and gives the top-level emitters fresh frames.
    void Restart();

    const Vector<EmitterInstance*>& GetEmitters() const { return m_emitters; }
    const Vector<EmitterInstance*>& GetRootEmitters() const { return m_rootEmitters; }
    const ParticleConfigurationKey& GetKey() const { return m_key; }

private:
    class ConfigurationListener;
    class EmitterListener;

    void BuildEmitters();
    void CreateEmitter(ParticleEmitterConfiguration* configuration, bool topLevel);
    void DeleteEmitters();
    void DeleteTrackers();
    void CreateRootTrackers();
    void Rebuild(ParticleEmitterConfiguration* dying);
    void OnConfigurationDestroyed();

    ParticleSystemConfiguration* m_configuration;
    Vector<EmitterInstance*> m_emitters;
    Vector<EmitterInstance*> m_rootEmitters;
    Vector<ParticleTracker*> m_trackers;
    Vector<WeakPtr<ParticleFinishedListener>> m_finishedListeners;
    SharedPtr<ParticleConfigurationListener> m_listener;
    // One per emitter built, in the order of m_emitters' creation.
    Vector<SharedPtr<ParticleConfigurationListener>> m_emitterListeners;
    ParticleEmitterConfiguration* m_dying = nullptr;
    Matrix4 m_transform;
    ParticleConfigurationKey m_key;
    bool m_finishedTold = false;
};
