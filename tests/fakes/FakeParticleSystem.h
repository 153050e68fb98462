#pragma once

#include "Content/ParticleSystemFactory.h"
#include "Core/WeakPtr.h"
#include "Scene/ParticleSystemManager.h"

#include <vector>

// A particle effect that records what its node forwards; the test switches it
// inactive or has it announce that it finished.
class FakeParticleInstance final : public ParticleSystemInstance
{
public:
    void AddFinishedListener(const SharedPtr<ParticleFinishedListener>& listener) override
    {
        m_listener = listener;
    }
    bool IsActive() const override { return active; }
    void SetWorldMatrix(const Matrix4& world) override { worlds.push_back(world); }
    void SetColourMultiplier(float r, float g, float b, float a) override { colour = {r, g, b, a}; }
    void Stop() override { stopped = true; }

    void Finish()
    {
        active = false;
        if (SharedPtr<ParticleFinishedListener> listener = m_listener.Lock())
            listener->OnParticleSystemFinished();
    }

    bool active = true;
    bool stopped = false;
    std::vector<float> colour;
    std::vector<Matrix4> worlds;

private:
    WeakPtr<ParticleFinishedListener> m_listener;
};

// Makes a FakeParticleInstance for any configuration but "Unknown".
class FakeParticleFactory final : public ParticleSystemFactory
{
public:
    OwnerPtr<ParticleSystemInstance> Create(const ResourceGroup*,
                                            const ParticleConfigurationKey& key) override
    {
        if (key.name == StringId("Unknown"))
            return OwnerPtr<ParticleSystemInstance>();
        return OwnerPtr<ParticleSystemInstance>(new FakeParticleInstance());
    }
};

// Owns what it is given, in order. What is removed moves to the removed list
// and is deleted with the manager, so that a test can still read what its
// node forwarded.
class FakeParticleManager final : public ParticleSystemManager
{
public:
    ~FakeParticleManager() override
    {
        for (ParticleSystemInstance* instance : instances)
            delete instance;
        for (ParticleSystemInstance* instance : removed)
            delete instance;
    }

    void Add(OwnerPtr<ParticleSystemInstance> instance) override { instances.push_back(instance.Detach()); }
    void Remove(ParticleSystemInstance* instance) override
    {
        for (auto it = instances.begin(); it != instances.end(); ++it)
        {
            if (*it == instance)
            {
                instances.erase(it);
                removed.push_back(instance);
                return;
            }
        }
    }

    FakeParticleInstance* Last() const
    {
        return instances.empty() ? nullptr : static_cast<FakeParticleInstance*>(instances.back());
    }

    std::vector<ParticleSystemInstance*> instances;
    std::vector<ParticleSystemInstance*> removed;
};
