#pragma once

#include "Core/SharedPtr.h"
#include "Math/Matrix4.h"

// Told once when a particle effect has finished (every emitter stopped and
// every particle gone).
class ParticleFinishedListener
{
public:
    virtual ~ParticleFinishedListener() = default;
    virtual void OnParticleSystemFinished() = 0;
};

// One running particle effect, as the scene's particle nodes drive it. The
// particle subsystem implements it.
class ParticleSystemInstance
{
public:
    virtual ~ParticleSystemInstance() = default;

    // The listener is told once the effect has finished.
    virtual void AddFinishedListener(const SharedPtr<ParticleFinishedListener>& listener) = 0;
    // True while any emitter is active.
    virtual bool IsActive() const = 0;
    // Places the effect (the matrix is copied).
    virtual void SetWorldMatrix(const Matrix4& world) = 0;
    // Multiplies every emitter's colours (1, 1, 1, 1 by default).
    virtual void SetColourMultiplier(float r, float g, float b, float a) = 0;
    // Stops every emitter from spawning; the effect stays active until its
    // particles have died.
    virtual void Stop() = 0;
};
