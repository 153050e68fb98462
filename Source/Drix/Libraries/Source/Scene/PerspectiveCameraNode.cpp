/*
 * Creates perspective camera nodes from the scene's parameter factory and loads the transform
 * before the camera. OnWorldUpdated gives the camera a view that is the inverse of the node's
 * world matrix.
 */
#include "Scene/PerspectiveCameraNode.h"

#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Scene/Scene.h"

PerspectiveCameraNode::PerspectiveCameraNode(Scene* scene, SceneNode* parent, StringId name)
    : CameraNode(scene, parent, name,
                 scene->GetParameterValueFactory()->GetPerspectiveCameraCreator().Create())
{
}

SceneNode* PerspectiveCameraNode::Clone(const NodeCloneContext& context) const
{
    PerspectiveCameraNode* copy = new PerspectiveCameraNode(*this, context);
    context.parent->AdoptChild(copy);
    return copy;
}

bool PerspectiveCameraNode::Load(ByteReader& reader, ResourceLinkContext& links)
{
    return TransformNode::Load(reader, links) && GetCamera()->Load(reader);
}

void PerspectiveCameraNode::OnWorldUpdated()
{
    GetCamera()->SetView(GetWorldMatrix().Inverse());
}
