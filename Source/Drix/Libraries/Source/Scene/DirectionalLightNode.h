#pragma once

#include "Rendering/Parameters/DirectionalLight.h"
#include "Scene/LightNode.h"

// Scene-payload kind 3: a light node that owns a directional light, pointed along its local +Z axis.
class DirectionalLightNode final : public LightNode
{
public:
    DirectionalLightNode(Scene* scene, SceneNode* parent, StringId name);

    SceneNodeKind GetKind() const override { return SceneNodeKind::DirectionalLight; }
    SceneNode* Clone(const NodeCloneContext& context) const override;
    void OnWorldUpdated() override;
    void Submit(BatchRenderer& renderer) override;
    DirectionalLight* GetDirectionalLight() const { return static_cast<DirectionalLight*>(GetLight()); }

private:
    DirectionalLightNode(const DirectionalLightNode& source, const NodeCloneContext& context)
        : LightNode(source, context)
    {
    }
};
