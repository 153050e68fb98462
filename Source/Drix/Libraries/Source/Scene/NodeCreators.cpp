/*
 * Maps a stored node kind to a new node of that class, built from only the scene, parent and name.
 */
#include "Scene/NodeCreators.h"

#include "Scene/AmbientLightNode.h"
#include "Scene/DirectionalLightNode.h"
#include "Scene/LookAtCameraNode.h"
#include "Scene/ModelNode.h"
#include "Scene/OrthographicCameraNode.h"
#include "Scene/OrthographicLookAtCameraNode.h"
#include "Scene/PerspectiveCameraNode.h"
#include "Scene/PointLightNode.h"
#include "Scene/TransformNode.h"

SceneNode* CreateSceneNode(SceneNodeKind kind, Scene* scene, SceneNode* parent, StringId name)
{
    switch (kind)
    {
    case SceneNodeKind::Transform:
        return new TransformNode(scene, parent, name);
    case SceneNodeKind::Model:
        return new ModelNode(scene, parent, name);
    case SceneNodeKind::AmbientLight:
        return new AmbientLightNode(scene, parent, name);
    case SceneNodeKind::DirectionalLight:
        return new DirectionalLightNode(scene, parent, name);
    case SceneNodeKind::PointLight:
        return new PointLightNode(scene, parent, name);
    case SceneNodeKind::PerspectiveCamera:
        return new PerspectiveCameraNode(scene, parent, name);
    case SceneNodeKind::LookAtCamera:
        return new LookAtCameraNode(scene, parent, name);
    case SceneNodeKind::OrthographicCamera:
        return new OrthographicCameraNode(scene, parent, name);
    case SceneNodeKind::OrthographicLookAtCamera:
        return new OrthographicLookAtCameraNode(scene, parent, name);
    // Particle kinds are not built here, because their constructors also need a resource group, a
    // configuration key and a manager that this call does not carry.
    case SceneNodeKind::ParticleEffect:
    case SceneNodeKind::ParticleSystem:
        break;
    }
    // Reached for the particle kinds and for any value outside the listed cases, so callers must
    // check for null.
    return nullptr;
}
