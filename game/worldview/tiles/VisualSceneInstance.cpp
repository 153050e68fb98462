/*
 * Finds the scene named "VisualSceneNode" in a resource scope through the scene manager and clones
 * it, or one named node of it, under a given parent. The clone is returned as a transform node.
 * Each step returns null when the manager, scene, node or parent is missing. FindNodeOfKind
 * searches a subtree for a node of a given kind by name.
 */
#include "game/worldview/tiles/VisualSceneInstance.h"

#include "Scene/Scene.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneResource.h"
#include "Scene/TransformNode.h"
#include "game/animation/FindNodeByName.h"

namespace
{
TransformNode* CloneUnder(const SceneNode* source, SceneNode* parent)
{
    // Without a source or a parent nothing is cloned or attached.
    if (source == nullptr || parent == nullptr)
        return nullptr;
    NodeCloneContext context;
    context.parent = parent;
    // A transform node clones into a transform node.
    return static_cast<TransformNode*>(source->Clone(context));
}
} // namespace

Scene* FindVisualScene(const ResourceGroup* group, StringId scope)
{
    SceneManager* scenes = SceneManager::Get();
    // With no scene manager every lookup and instantiation in this file comes back null.
    if (scenes == nullptr)
        return nullptr;
    return GetHeldScene(scenes->FindScene(group, StringId("VisualSceneNode"), scope));
}

TransformNode* InstantiateVisualScene(const ResourceGroup* group, SceneNode* parent, StringId scope)
{
    Scene* scene = FindVisualScene(group, scope);
    return scene != nullptr ? CloneUnder(scene->GetRoot(), parent) : nullptr;
}

SceneNode* FindVisualSceneNode(const ResourceGroup* group, StringId scope, StringId name)
{
    Scene* scene = FindVisualScene(group, scope);
    return scene != nullptr ? FindNodeByName(scene->GetRoot(), name) : nullptr;
}

TransformNode* InstantiateVisualSceneNode(const ResourceGroup* group, SceneNode* parent, StringId scope,
                                          StringId name)
{
    return CloneUnder(FindVisualSceneNode(group, scope, name), parent);
}

SceneNode* FindNodeOfKind(SceneNode* node, SceneNodeKind kind, StringId name)
{
    if (node == nullptr)
        return nullptr;
    // A matching direct child of the requested kind wins over any deeper match, even one under an
    // earlier child; only then is each child searched in order.
    for (SceneNode* child : node->GetTypedChildren(kind))
    {
        if (child->GetName() == name)
            return child;
    }
    for (SceneNode* child : node->GetChildren())
    {
        if (SceneNode* found = FindNodeOfKind(child, kind, name))
            return found;
    }
    return nullptr;
}
