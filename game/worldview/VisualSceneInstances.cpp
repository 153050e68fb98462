/*
 * Clones all or part of a content scope's visual scene under a parent node in the running scene.
 * Both entry points look the scene up through SceneManager and pass the chosen node to CloneUnder.
 * Each returns null at whichever step finds nothing.
 */
#include "game/worldview/VisualSceneInstances.h"

#include "Scene/Scene.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneResource.h"
#include "Scene/TransformNode.h"
#include "game/animation/FindNodeByName.h"

namespace
{
const StringId kVisualScene("VisualSceneNode");

Scene* FindVisualScene(const ResourceGroup* group, StringId scope)
{
    SceneManager* manager = SceneManager::Get();
    // A missing scene manager yields null without attempting a lookup.
    return manager != nullptr ? GetHeldScene(manager->FindScene(group, kVisualScene, scope)) : nullptr;
}

TransformNode* CloneUnder(const SceneNode* source, SceneNode* parent)
{
    if (source == nullptr || parent == nullptr)
        return nullptr;
    NodeCloneContext context;
    // The parent is passed in through the clone context, which places the copy under that node.
    context.parent = parent;
    // The clone's result is cast to TransformNode without a check.
    return static_cast<TransformNode*>(source->Clone(context));
}
} // namespace

TransformNode* InstantiateVisualSceneNode(const ResourceGroup* group, SceneNode* parent, StringId scope,
                                          StringId node)
{
    Scene* scene = FindVisualScene(group, scope);
    // A name not found under the root gives a null source, which CloneUnder turns into a null
    // result.
    return scene != nullptr ? CloneUnder(FindNodeByName(scene->GetRoot(), node), parent) : nullptr;
}

TransformNode* InstantiateVisualScene(const ResourceGroup* group, SceneNode* parent, StringId scope)
{
    Scene* scene = FindVisualScene(group, scope);
    return scene != nullptr ? CloneUnder(scene->GetRoot(), parent) : nullptr;
}
