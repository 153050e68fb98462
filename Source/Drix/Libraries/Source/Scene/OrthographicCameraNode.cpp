/*
 * Creates orthographic camera nodes from the scene's parameter factory and loads the transform
 * before the camera. OnWorldUpdated sets the camera's view to the inverse of the node's world
 * matrix.
 */
#include "Scene/OrthographicCameraNode.h"

#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Scene/Scene.h"

OrthographicCameraNode::OrthographicCameraNode(Scene* scene, SceneNode* parent, StringId name)
    : OrthographicLensNode(scene, parent, name,
                           scene->GetParameterValueFactory()->GetOrthographicCameraCreator().Create())
{
}

SceneNode* OrthographicCameraNode::Clone(const NodeCloneContext& context) const
{
    OrthographicCameraNode* copy = new OrthographicCameraNode(*this, context);
    context.parent->AdoptChild(copy);
    return copy;
}

bool OrthographicCameraNode::Load(ByteReader& reader, ResourceLinkContext& links)
{
    // The camera is not read when the transform fails to load.
    return TransformNode::Load(reader, links) && GetCamera()->Load(reader);
}

void OrthographicCameraNode::OnWorldUpdated()
{
    GetCamera()->SetView(GetWorldMatrix().Inverse());
}
