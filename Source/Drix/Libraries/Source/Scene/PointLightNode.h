/*
 * Declares a light node whose light object is a point light. Range and the three attenuation terms
 * are read and written straight through to that light, so the node keeps none of them itself.
 */
#pragma once

#include "Rendering/Parameters/PointLight.h"
#include "Scene/LightNode.h"

// Scene-payload kind 4: a light node that owns a point light, placed at its world position.
class PointLightNode final : public LightNode
{
public:
    PointLightNode(Scene* scene, SceneNode* parent, StringId name);

    SceneNodeKind GetKind() const override { return SceneNodeKind::PointLight; }
    SceneNode* Clone(const NodeCloneContext& context) const override;
    void OnWorldUpdated() override;
    void Submit(BatchRenderer& renderer) override;
    // The static_cast assumes the light held by the base is a PointLight, and every accessor below
    // goes through it.
    PointLight* GetPointLight() const { return static_cast<PointLight*>(GetLight()); }

    void SetRange(float value) { GetPointLight()->SetRange(value); }
    float GetRange() const { return GetPointLight()->GetRange(); }
    void SetConstantAttenuation(float value) { GetPointLight()->SetConstantAttenuation(value); }
    float GetConstantAttenuation() const { return GetPointLight()->GetConstantAttenuation(); }
    void SetLinearAttenuation(float value) { GetPointLight()->SetLinearAttenuation(value); }
    float GetLinearAttenuation() const { return GetPointLight()->GetLinearAttenuation(); }
    void SetQuadraticAttenuation(float value) { GetPointLight()->SetQuadraticAttenuation(value); }
    float GetQuadraticAttenuation() const { return GetPointLight()->GetQuadraticAttenuation(); }

private:
    // This constructor is private, so copies are made only through Clone, which supplies the clone
    // context.
    PointLightNode(const PointLightNode& source, const NodeCloneContext& context) : LightNode(source, context)
    {
    }
};
