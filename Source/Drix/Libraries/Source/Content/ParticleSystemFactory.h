#pragma once

#include "Content/ParticleSystemInstance.h"
#include "Core/OwnerPtr.h"
#include "Core/StringId.h"

class ResourceGroup;

// Names a particle-system configuration: its name id and its scope id, looked
// up in a resource group (the named scope, then scope 0, then the parent
// groups).
struct ParticleConfigurationKey
{
    StringId name;
    StringId scope;
};

// The factory of particle-system instances that every scene receives when it
// is created. The particle library defines what it makes.
class ParticleSystemFactory
{
public:
    virtual ~ParticleSystemFactory() = default;

    // A new instance of the configuration, owned by the caller; empty when the
    // configuration is unknown or nothing can be made.
    virtual OwnerPtr<ParticleSystemInstance> Create(const ResourceGroup* group,
                                                    const ParticleConfigurationKey& key) = 0;
};
