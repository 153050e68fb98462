#pragma once

#include "Core/OwnerPtr.h"
#include "Rendering/Parameters/Light.h"
#include "Scene/TransformNode.h"

class BatchRenderer;

// A transform node that owns one light of the renderer and places it in the
// world after each world update. Registered in the scene's light list from
// construction to destruction.
class LightNode : public TransformNode
{
    DRIX_REFLECTED_TYPE(LightNode)

public:
    ~LightNode() override;

    bool Load(ByteReader& reader, ResourceLinkContext& links) override;
    // The transform node's update, with the bounds extended by the node's
    // world position.
    Aabb UpdateWorld(const Matrix4& parentWorld, bool force) override;
    // Adds the light to the renderer's list of its class.
    virtual void Submit(BatchRenderer& renderer) = 0;

    Light* GetLight() const { return m_light.Get(); }
    void SetIntensity(float intensity) { m_light->SetIntensity(intensity); }
    float GetIntensity() const { return m_light->GetIntensity(); }
    void SetColour(const Vector3& colour) { m_light->SetColour(colour); }
    const Vector3& GetColour() const { return m_light->GetColour(); }

protected:
    LightNode(Scene* scene, SceneNode* parent, StringId name, OwnerPtr<Light> light);
    LightNode(const LightNode& source, const NodeCloneContext& context);

private:
    OwnerPtr<Light> m_light;
};

// The node's world position: its local translation through the parent's world
// matrix.
Vector3 NodeWorldPosition(const TransformNode& node, const Matrix4& parentWorld);
