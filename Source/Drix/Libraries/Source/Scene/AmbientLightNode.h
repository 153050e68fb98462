/*
 * Declares the scene node for an ambient light, a LightNode whose light the public constructor
 * obtains from the scene; the private copy constructor serves Clone.
 */
#pragma once

#include "Rendering/Parameters/AmbientLight.h"
#include "Scene/LightNode.h"

// Scene-payload kind 2: a light node that owns an ambient light.
class AmbientLightNode final : public LightNode
{
public:
    AmbientLightNode(Scene* scene, SceneNode* parent, StringId name);

    SceneNodeKind GetKind() const override { return SceneNodeKind::AmbientLight; }
    SceneNode* Clone(const NodeCloneContext& context) const override;
    void OnWorldUpdated() override;
    void Submit(BatchRenderer& renderer) override;
    // The cast holds because the public constructor always passes the ambient-light creator's
    // result to LightNode.
    AmbientLight* GetAmbientLight() const { return static_cast<AmbientLight*>(GetLight()); }

private:
    AmbientLightNode(const AmbientLightNode& source, const NodeCloneContext& context)
        : LightNode(source, context)
    {
    }
};
