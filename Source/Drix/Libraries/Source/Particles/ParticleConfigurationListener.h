#pragma once

#include "Core/Vector.h"

class ParticleEmitterConfiguration;

// What a running effect hears of the configurations it was built from: an
// emitter or system configuration going away, and emitter configurations
// added to or removed from a system's list. Every handler does nothing unless
// overridden; signals hold their listeners weakly.
class ParticleConfigurationListener
{
public:
    virtual ~ParticleConfigurationListener() = default;

    virtual void OnConfigurationDestroyed() {}
    virtual void OnEmittersAdded(const Vector<ParticleEmitterConfiguration*>&) {}
    virtual void OnEmittersRemoved(const Vector<ParticleEmitterConfiguration*>&) {}
};
