#pragma once

#include "Content/ParticleSystemFactory.h"

// Makes no instance: scenes of tests that do not look at particles place
// particle nodes that show nothing.
class NullParticleSystemFactory final : public ParticleSystemFactory
{
public:
    OwnerPtr<ParticleSystemInstance> Create(const ResourceGroup*, const ParticleConfigurationKey&) override
    {
        return OwnerPtr<ParticleSystemInstance>();
    }
};
