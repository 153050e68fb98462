/*
 * Creates look-at camera nodes with a camera from the scene's parameter factory, so the scene must
 * be non-null before the base is built; each clone attaches itself to the clone context's parent.
 */
#include "Scene/LookAtCameraNode.h"

#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Scene/Scene.h"

LookAtCameraNode::LookAtCameraNode(Scene* scene, SceneNode* parent, StringId name)
    : CameraNode(scene, parent, name, scene->GetParameterValueFactory()->GetLookAtCameraCreator().Create())
{
}

SceneNode* LookAtCameraNode::Clone(const NodeCloneContext& context) const
{
    LookAtCameraNode* copy = new LookAtCameraNode(*this, context);
    context.parent->AdoptChild(copy);
    return copy;
}
