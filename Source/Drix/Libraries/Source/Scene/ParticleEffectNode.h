#pragma once

#include "Content/ParticleSystemFactory.h"
#include "Core/SharedPtr.h"
#include "Scene/ParticleSystemManager.h"
#include "Scene/TransformNode.h"

class ResourceGroup;
class ParticleEffectFinishedListener;

// A node that places one particle effect like ParticleSystemNode, but learns
// that the effect is over from the instance's finished notification and
// removes itself at its next update. Without an instance it forwards nothing
// and stays until its parent deletes it.
class ParticleEffectNode final : public TransformNode
{
public:
    ParticleEffectNode(Scene* scene, SceneNode* parent, StringId name, const ResourceGroup* group,
                       const ParticleConfigurationKey& key, const SharedPtr<ParticleSystemManager>& manager);
    ~ParticleEffectNode() override;

    SceneNodeKind GetKind() const override { return SceneNodeKind::ParticleEffect; }
    // Particle nodes are not copied: a cloned subtree leaves them out.
    SceneNode* Clone(const NodeCloneContext&) const override { return nullptr; }
    void Update() override;

    // The instance, or null when none was made.
    ParticleSystemInstance* GetInstance() const { return m_instance; }
    // Passed to every emitter of the instance.
    void SetColourMultiplier(float r, float g, float b, float a);
    void Stop();

    // Run by the instance's finished notification; acted on at the next update.
    void OnFinished() { m_finished = true; }
    bool IsFinished() const { return m_finished; }

private:
    bool m_finished = false;
    ParticleSystemInstance* m_instance = nullptr;
    SharedPtr<ParticleEffectFinishedListener> m_listener;
    SharedPtr<ParticleSystemManager> m_manager;
};
