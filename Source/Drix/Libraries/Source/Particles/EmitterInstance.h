#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "Math/Colour.h"
#include "Math/Vector3.h"
#include "Particles/ParticleBuffer.h"
#include "Particles/ParticleEmitterConfiguration.h"
#include "Particles/ParticleRendererInterface.h"
#include "Particles/ParticleTracker.h"

class Camera;

// The running state of one emitter configuration inside one effect: its
// particles, the emission sources it spawns from, the frames it lends its
// child emitters, and a colour tint of its own. Each update ages the
// particles, drops the expired ones, advances the sources, spawns, and runs
// the update kernel that fits the configuration's curves.
class EmitterInstance
{
public:
    // Where an emitter spawns from: the time since the source started (or
    // last restarted), emission not yet turned into particles, and its frame.
    struct EmissionSource
    {
        float time = 0.0f;
        float carry = 0.0f;
        ParticleTracker* frame = nullptr;
    };

    // A configuration the emitter cannot run (a missing curve, a cycle of
    // children) is treated as none: the emitter never updates and is not alive.
    explicit EmitterInstance(ParticleEmitterConfiguration* configuration);
    virtual ~EmitterInstance();

    EmitterInstance(const EmitterInstance&) = delete;
    EmitterInstance& operator=(const EmitterInstance&) = delete;

    // One step of dt seconds.
    void Update(float dt);
    // Waiting for its configuration to load, emitting, or still holding
    // particles.
    bool IsAlive() const;
    // Draws the particles through the renderer by the configuration's render
    // mode (plain, soft, or nothing), also when none is alive.
    void Draw(const Camera& camera, ParticleRendererInterface& renderer);
    // Drops particles, sources and lent frames; the next update counts as a first one.
    void Reset();
    // Spawns no more; the particles live out their lives.
    void Stop() { m_stopped = true; }
    void SetColourMultipliers(const Colour& colour) { m_colourMultipliers = colour; }
    uint32_t GetParticleCount() const { return m_buffer.GetCount(); }
    ParticleEmitterConfiguration* GetConfiguration() const { return m_configuration; }
    uint32_t GetSortingPriority() const;
    // Appends this emitter when its blend mode and resolution choice match.
    void CollectIfMatching(Vector<EmitterInstance*>& list, int32_t blendMode, bool lowResolution);
    // A new source at time 0 on frame (which counts the reference).
    void AddSource(ParticleTracker* frame);
    void SetChildren(const Vector<EmitterInstance*>& children) { m_children = children; }
    void SetIsChild() { m_isChild = true; }

    // Creates one particle (normally called by Update's spawn loop).
    // timeOffset: seconds of this step the particle has already lived;
    // sourceTime: the source's time; frame: the source's frame.
    void SpawnParticle(float timeOffset, float sourceTime, const ParticleTracker& frame);

    // What the update kernels and the renderer read.
    ParticleBuffer& GetBuffer() { return m_buffer; }
    const ParticleBuffer& GetBuffer() const { return m_buffer; }
    const Colour& GetColourMultipliers() const { return m_colourMultipliers; }
    float GetSampleRate() const { return m_sampleRate; }
    const Vector<EmissionSource>& GetSources() const { return m_sources; }
    const Vector<ParticleTracker*>& GetTrackers() const { return m_trackers; }
    bool IsActive() const;
    bool IsRunnable() const;

private:
    void AgeParticles(float dt);
    void RemoveExpiredParticles();
    void AdvanceSources(float dt);
    void SpawnFromSources(float dt);
    void RunUpdateKernel(float dt);
    void UpdateTrackers();
    void DeleteTrackers();

    bool m_isChild = false;
    bool m_firstUpdate = true;
    bool m_stopped = false;
    ParticleBuffer m_buffer;
    Vector<EmissionSource> m_sources;
    Vector<ParticleTracker*> m_trackers;
    Vector<EmitterInstance*> m_children;
    ParticleEmitterConfiguration* m_configuration;
    Colour m_colourMultipliers{1.0f, 1.0f, 1.0f, 1.0f};
    float m_sampleRate = 0.0f;
};

// A random direction at most angle radians from the unit axis (three draws of
// the particle generator).
Vector3 RandomDirectionInCone(const Vector3& axis, float angle);

// Puts the frame's origin at position and, unless the particle is about at
// rest, turns its rows along velocity (row 2 the direction).
void OrientAlongDirection(Matrix4& matrix, const Vector3& position, const Vector3& velocity);
