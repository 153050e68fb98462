/*
 * Creates point light nodes from the scene's parameter factory, copies the node's world
 * translation into the light's position, and submits the light to a batch renderer's point light
 * list.
 */
#include "Scene/PointLightNode.h"

#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Rendering/Renderer/BatchRenderer.h"
#include "Scene/Scene.h"

PointLightNode::PointLightNode(Scene* scene, SceneNode* parent, StringId name)
    : LightNode(scene, parent, name, scene->GetParameterValueFactory()->GetPointLightCreator().Create())
{
}

SceneNode* PointLightNode::Clone(const NodeCloneContext& context) const
{
    PointLightNode* copy = new PointLightNode(*this, context);
    context.parent->AdoptChild(copy);
    return copy;
}

void PointLightNode::OnWorldUpdated()
{
    GetPointLight()->SetPosition(GetWorldMatrix().GetTranslation());
}

void PointLightNode::Submit(BatchRenderer& renderer)
{
    renderer.AddPointLight(GetPointLight());
}
