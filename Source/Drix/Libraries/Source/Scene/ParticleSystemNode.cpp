/*
 * Implements the shared instance helper and the plain particle node. Each update, the node
 * forwards its world matrix to its instance, and it queues its own removal once the instance is
 * missing or inactive.
 */
#include "Scene/ParticleSystemNode.h"

#include "Scene/Scene.h"

ParticleSystemInstance* AddParticleInstance(Scene& scene, const ResourceGroup* group,
                                            const ParticleConfigurationKey& key,
                                            ParticleSystemManager* manager)
{
    ParticleSystemFactory* factory = scene.GetParticleSystemFactory();
    if (factory == nullptr || manager == nullptr)
        return nullptr;
    OwnerPtr<ParticleSystemInstance> instance = factory->Create(group, key);
    // Taken before the move, since the owner pointer is handed to the manager and the returned
    // pointer is owned there from then on.
    ParticleSystemInstance* made = instance.Get();
    if (made != nullptr)
        manager->Add(static_cast<OwnerPtr<ParticleSystemInstance>&&>(instance));
    return made;
}

ParticleSystemNode::ParticleSystemNode(Scene* scene, SceneNode* parent, StringId name,
                                       const ResourceGroup* group, const ParticleConfigurationKey& key,
                                       const SharedPtr<ParticleSystemManager>& manager)
    : TransformNode(scene, parent, name), m_manager(manager)
{
    scene->AddUpdatable(this);
    m_instance = AddParticleInstance(*scene, group, key, m_manager.Get());
}

ParticleSystemNode::~ParticleSystemNode()
{
    GetScene()->RemoveUpdatable(this);
    // The manager deletes the instance, so afterwards only the local pointer is cleared.
    if (m_instance != nullptr)
        m_manager->Remove(m_instance);
    m_instance = nullptr;
    m_manager.Release();
}

void ParticleSystemNode::Update()
{
    // A node built without an instance queues its removal at its first update.
    if (m_instance == nullptr || !m_instance->IsActive())
    {
        GetScene()->QueueRemoval(this);
        return;
    }
    m_instance->SetWorldMatrix(GetWorldMatrix());
}

void ParticleSystemNode::SetColourMultiplier(float r, float g, float b, float a)
{
    if (m_instance != nullptr)
        m_instance->SetColourMultiplier(r, g, b, a);
}

void ParticleSystemNode::Stop()
{
    if (m_instance != nullptr)
        m_instance->Stop();
}
