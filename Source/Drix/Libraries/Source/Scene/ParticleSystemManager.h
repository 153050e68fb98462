#pragma once

#include "Content/ParticleSystemInstance.h"
#include "Core/OwnerPtr.h"

// The particle systems of a world, as the scene's particle nodes hand them
// over: the manager updates and draws what it was given until it is removed.
// The particle subsystem implements it.
class ParticleSystemManager
{
public:
    virtual ~ParticleSystemManager() = default;

    // From here the manager owns the instance.
    virtual void Add(OwnerPtr<ParticleSystemInstance> instance) = 0;
    // Forgets the instance and deletes it.
    virtual void Remove(ParticleSystemInstance* instance) = 0;
};

class ResourceGroup;
class Scene;
struct ParticleConfigurationKey;

// Makes an instance of the configuration through the scene's particle factory
// and hands it to the manager; returns it, or null when there is no factory or
// manager or the factory makes nothing.
ParticleSystemInstance* AddParticleInstance(Scene& scene, const ResourceGroup* group,
                                            const ParticleConfigurationKey& key,
                                            ParticleSystemManager* manager);
