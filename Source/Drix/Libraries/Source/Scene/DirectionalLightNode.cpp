/*
 * The directional-light scene node takes its light from the scene's factory, points that light
 * along the node's world transform, and submits it as a shadow light.
 */
#include "Scene/DirectionalLightNode.h"

#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Rendering/Renderer/BatchRenderer.h"
#include "Scene/Scene.h"

DirectionalLightNode::DirectionalLightNode(Scene* scene, SceneNode* parent, StringId name)
    : LightNode(scene, parent, name, scene->GetParameterValueFactory()->GetDirectionalLightCreator().Create())
{
}

SceneNode* DirectionalLightNode::Clone(const NodeCloneContext& context) const
{
    DirectionalLightNode* copy = new DirectionalLightNode(*this, context);
    context.parent->AdoptChild(copy);
    return copy;
}

void DirectionalLightNode::OnWorldUpdated()
{
    // The local +Z axis in world space, not normalised.
    const Vector4 row = GetWorldMatrix().GetRow(2);
    // Any scale in the world matrix carries into the direction's length: a uniform scale of 2
    // gives a direction of length 2.
    GetDirectionalLight()->SetDirection({row.x, row.y, row.z});
}

void DirectionalLightNode::Submit(BatchRenderer& renderer)
{
    // Submitted through AddShadowLight rather than AddLight, unlike the ambient-light node.
    renderer.AddShadowLight(GetDirectionalLight());
}
