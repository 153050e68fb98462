#pragma once

#include "Content/ParticleSystemFactory.h"
#include "Core/SharedPtr.h"
#include "Scene/ParticleSystemManager.h"
#include "Scene/TransformNode.h"

class ResourceGroup;

// A node that places one particle effect: it makes the instance through the
// scene's particle factory, hands it to a manager, gives it the node's world
// matrix every frame and removes itself once the instance reports that no
// emitter is active. Without an instance (no factory, an unknown
// configuration) it forwards nothing and removes itself at its first update.
// Deleting the node removes and deletes the instance at once.
class ParticleSystemNode final : public TransformNode
{
public:
    ParticleSystemNode(Scene* scene, SceneNode* parent, StringId name, const ResourceGroup* group,
                       const ParticleConfigurationKey& key, const SharedPtr<ParticleSystemManager>& manager);
    ~ParticleSystemNode() override;

    SceneNodeKind GetKind() const override { return SceneNodeKind::ParticleSystem; }
    // Particle nodes are not copied: a cloned subtree leaves them out.
    SceneNode* Clone(const NodeCloneContext&) const override { return nullptr; }
    void Update() override;

    // The instance, or null when none was made.
    ParticleSystemInstance* GetInstance() const { return m_instance; }
    void SetColourMultiplier(float r, float g, float b, float a);
    void Stop();

private:
    ParticleSystemInstance* m_instance = nullptr;
    SharedPtr<ParticleSystemManager> m_manager;
};
