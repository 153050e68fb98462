#pragma once

// The factory of particle-system instances that every scene receives when it
// is created. The particle subsystem defines what it makes; until then scenes
// get NullParticleSystemFactory.
class ParticleSystemFactory
{
public:
    virtual ~ParticleSystemFactory() = default;
};

class NullParticleSystemFactory : public ParticleSystemFactory
{
};
