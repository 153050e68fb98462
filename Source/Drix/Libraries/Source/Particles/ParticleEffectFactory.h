#pragma once

#include "Content/ParticleSystemFactory.h"

// Makes particle effects from the system configurations of the content. A
// key that names no loaded ParticleSystemConfiguration gives no effect.
class ParticleEffectFactory final : public ParticleSystemFactory
{
public:
    OwnerPtr<ParticleSystemInstance> Create(const ResourceGroup* group,
                                            const ParticleConfigurationKey& key) override;
};

// The program's one factory, handed to every scene.
ParticleSystemFactory* GetParticleSystemFactory();
