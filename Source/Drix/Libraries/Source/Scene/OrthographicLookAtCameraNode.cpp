/*
 * Creates orthographic look-at camera nodes from the scene's parameter factory, which needs a
 * non-null scene, and attaches each clone to the clone context's parent.
 */
#include "Scene/OrthographicLookAtCameraNode.h"

#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Scene/Scene.h"

OrthographicLookAtCameraNode::OrthographicLookAtCameraNode(Scene* scene, SceneNode* parent, StringId name)
    : OrthographicLensNode(scene, parent, name,
                           scene->GetParameterValueFactory()->GetOrthographicLookAtCameraCreator().Create())
{
}

SceneNode* OrthographicLookAtCameraNode::Clone(const NodeCloneContext& context) const
{
    OrthographicLookAtCameraNode* copy = new OrthographicLookAtCameraNode(*this, context);
    context.parent->AdoptChild(copy);
    return copy;
}
