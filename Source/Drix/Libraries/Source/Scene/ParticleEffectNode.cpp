/*
 * Ties a particle effect instance to a scene node. The node registers as updatable, makes the
 * instance through the shared helper and subscribes a listener. The listener's notification sets a
 * finished flag, which the next update turns into a queued removal.
 */
#include "Scene/ParticleEffectNode.h"

#include "Scene/Scene.h"

// The instance's finished notification, kept alive by the node; it lets go
// of the node when the node goes, in case the instance outlives it.
class ParticleEffectFinishedListener final : public ParticleFinishedListener
{
public:
    explicit ParticleEffectFinishedListener(ParticleEffectNode* node) : m_node(node) {}
    void OnParticleSystemFinished() override
    {
        // Null after Detach, so a late notification from an instance that outlives the node does
        // nothing.
        if (m_node != nullptr)
            m_node->OnFinished();
    }
    void Detach() { m_node = nullptr; }

private:
    ParticleEffectNode* m_node;
};

ParticleEffectNode::ParticleEffectNode(Scene* scene, SceneNode* parent, StringId name,
                                       const ResourceGroup* group, const ParticleConfigurationKey& key,
                                       const SharedPtr<ParticleSystemManager>& manager)
    : TransformNode(scene, parent, name), m_manager(manager)
{
    scene->AddUpdatable(this);
    m_instance = AddParticleInstance(*scene, group, key, m_manager.Get());
    if (m_instance != nullptr)
    {
        // A listener is made only when there is an instance to notify it.
        m_listener = SharedPtr<ParticleEffectFinishedListener>(new ParticleEffectFinishedListener(this));
        m_instance->AddFinishedListener(SharedPtr<ParticleFinishedListener>(m_listener));
    }
}

ParticleEffectNode::~ParticleEffectNode()
{
    if (m_instance != nullptr)
        m_manager->Remove(m_instance);
    m_instance = nullptr;
    GetScene()->RemoveUpdatable(this);
    m_manager.Release();
    // Detached after the instance is gone, so a listener still held elsewhere no longer reaches
    // this node.
    if (m_listener)
        m_listener->Detach();
    m_listener.Release();
}

void ParticleEffectNode::Update()
{
    if (m_instance == nullptr)
        return;
    if (m_finished)
    {
        // Removal is queued rather than done here, and the world matrix is no longer forwarded.
        GetScene()->QueueRemoval(this);
        return;
    }
    m_instance->SetWorldMatrix(GetWorldMatrix());
}

void ParticleEffectNode::SetColourMultiplier(float r, float g, float b, float a)
{
    if (m_instance != nullptr)
        m_instance->SetColourMultiplier(r, g, b, a);
}

void ParticleEffectNode::Stop()
{
    if (m_instance != nullptr)
        m_instance->Stop();
}
