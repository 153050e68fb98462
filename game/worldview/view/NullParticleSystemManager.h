/*
 * Takes ownership of the particle instances that scene nodes hand over and keeps them alive until
 * removed or destroyed. It never updates or draws them.
 */
#pragma once

#include "Core/Vector.h"
#include "Scene/ParticleSystemManager.h"

// Keeps the particle instances the scene's nodes hand over, without updating
// or drawing them, until the particle systems exist.
class NullParticleSystemManager final : public ParticleSystemManager
{
public:
    NullParticleSystemManager() = default;
    // Deletes every instance still held, since Add took ownership of each one.
    ~NullParticleSystemManager() override
    {
        for (ParticleSystemInstance* instance : m_instances)
            delete instance;
    }
    NullParticleSystemManager(const NullParticleSystemManager&) = delete;
    NullParticleSystemManager& operator=(const NullParticleSystemManager&) = delete;

    // Detach moves ownership from the OwnerPtr into the raw pointer list.
    void Add(OwnerPtr<ParticleSystemInstance> instance) override { m_instances.PushBack(instance.Detach()); }
    void Remove(ParticleSystemInstance* instance) override
    {
        for (ParticleSystemInstance*& held : m_instances)
        {
            if (held == instance)
            {
                delete held;
                // The element is deleted before it is erased. Removing an instance that is not
                // held does nothing.
                m_instances.Erase(&held);
                return;
            }
        }
    }

private:
    Vector<ParticleSystemInstance*> m_instances;
};
