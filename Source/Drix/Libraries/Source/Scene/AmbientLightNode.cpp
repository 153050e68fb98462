/*
 * The ambient-light scene node takes a new ambient light from the scene's parameter-value factory
 * when it is built. Clone copies the node through the private copy constructor and attaches the
 * copy to the context's parent. Submit hands the light to the batch renderer as an ordinary light.
 */
#include "Scene/AmbientLightNode.h"

#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Rendering/Renderer/BatchRenderer.h"
#include "Scene/Scene.h"

AmbientLightNode::AmbientLightNode(Scene* scene, SceneNode* parent, StringId name)
    : LightNode(scene, parent, name, scene->GetParameterValueFactory()->GetAmbientLightCreator().Create())
{
}

SceneNode* AmbientLightNode::Clone(const NodeCloneContext& context) const
{
    AmbientLightNode* copy = new AmbientLightNode(*this, context);
    context.parent->AdoptChild(copy);
    return copy;
}

// Nothing about this light is taken from the world matrix.
void AmbientLightNode::OnWorldUpdated() {}

void AmbientLightNode::Submit(BatchRenderer& renderer)
{
    // Added through AddLight, not through the shadow-light list that directional lights use.
    renderer.AddLight(GetAmbientLight());
}
