#include "Scene/AmbientLightNode.h"

#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Scene/Scene.h"
#include "Scene/SceneSubmissionTarget.h"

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

void AmbientLightNode::OnWorldUpdated() {}

void AmbientLightNode::Submit(SceneSubmissionTarget& renderer)
{
    renderer.AddLight(GetAmbientLight());
}
