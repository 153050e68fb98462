/*
 * Builds a scene around a transform root named "root", loads a payload into it and runs the
 * per-frame update. Load fills the root's tree and then picks the active camera. Update recomputes
 * world data from the root, calls each updatable node, and only then deletes the nodes queued for
 * removal, so those nodes stay in the tree until both walks are done.
 */
#include "Scene/Scene.h"

#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Scene/PerspectiveCameraNode.h"
#include "Scene/TransformNode.h"

#include <new>

DRIX_DEFINE_REFLECTED_TYPE(Scene, ReflectedObject, nullptr)

namespace
{
// Depth first: a node's children's subtrees in order, then its own
// perspective cameras.
PerspectiveCameraNode* FindActiveCamera(const SceneNode& node, StringId skipped)
{
    for (SceneNode* child : node.GetChildren())
    {
        // A descendant's camera wins over the node's own. With camera A directly under the root
        // and camera B under a child of the root, B is chosen.
        if (PerspectiveCameraNode* found = FindActiveCamera(*child, skipped))
            return found;
    }
    for (SceneNode* camera : node.GetPerspectiveCameraNodes())
    {
        if (camera->GetName() != skipped)
            return static_cast<PerspectiveCameraNode*>(camera);
    }
    return nullptr;
}
} // namespace

Scene::Scene(StringId name, ParameterValueFactory* parameterValues, ParticleSystemFactory* particleSystems)
    : m_name(name),
      m_parameterValues(parameterValues != nullptr ? parameterValues : &::GetParameterValueFactory()),
      m_particleSystems(particleSystems)
{
    m_root.Reset(new TransformNode(this, nullptr, StringId("root")));
}

Scene::~Scene()
{
    // Resetting here runs before any member is destroyed, so the lists are still intact while the
    // node destructors run.
    m_root.Reset();
}

bool Scene::Load(ByteReader& reader, ResourceLinkContext& links)
{
    // The qualified call reads only the top-level records, since the base Load reads a count and
    // child records and no kind block for the root.
    if (!m_root->SceneNode::Load(reader, links) || !reader.IsAtEnd())
        return false;
    SelectActiveCamera();
    return true;
}

void Scene::SelectActiveCamera()
{
    m_activeCamera = FindActiveCamera(*m_root, StringId("ShadowCamera"));
}

void Scene::Update()
{
    m_root->UpdateWorld(Matrix4::kIdentity, false);
    for (size_t i = 0; i < m_updatables.Size(); ++i)
        m_updatables[i]->Update();
    for (size_t i = 0; i < m_pendingRemoval.Size(); ++i)
    {
        SceneNode* node = m_pendingRemoval[i];
        m_pendingRemoval[i] = nullptr;
        if (node == nullptr)
            continue;
        // Queued nodes inside this subtree go with it; deleting them again
        // would free them twice.
        for (size_t j = i + 1; j < m_pendingRemoval.Size(); ++j)
        {
            for (const SceneNode* up = m_pendingRemoval[j]; up != nullptr; up = up->GetParent())
            {
                if (up == node)
                {
                    m_pendingRemoval[j] = nullptr;
                    break;
                }
            }
        }
        // Deletes the node with its whole subtree and marks the parent's bounds dirty for the next
        // update.
        node->RemoveFromParent();
    }
    m_pendingRemoval.Clear();
}

void Scene::QueueRemoval(SceneNode* node)
{
    if (!IsQueuedForRemoval(node))
        m_pendingRemoval.PushBack(node);
}

bool Scene::IsQueuedForRemoval(const SceneNode* node) const
{
    for (const SceneNode* entry : m_pendingRemoval)
    {
        if (entry == node)
            return true;
    }
    return false;
}
