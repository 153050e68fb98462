#pragma once

#include "Core/StringId.h"
#include "Scene/SceneNode.h"

class ResourceGroup;
class Scene;
class SceneNode;
class TransformNode;

// The visual scene ("VisualSceneNode") of an asset's scope, found through the
// group's scope fallbacks; null when the content lacks it.
Scene* FindVisualScene(const ResourceGroup* group, StringId scope);

// The node named name in the scope's visual scene; null when the scene or the
// node is missing.
SceneNode* FindVisualSceneNode(const ResourceGroup* group, StringId scope, StringId name);

// Clones the root of the scope's visual scene, with everything below it,
// under parent; null (and nothing added) when the scene is missing.
TransformNode* InstantiateVisualScene(const ResourceGroup* group, SceneNode* parent, StringId scope);

// Clones the node named name of the scope's visual scene, with its subtree,
// under parent; null when the scene or the node is missing.
TransformNode* InstantiateVisualSceneNode(const ResourceGroup* group, SceneNode* parent, StringId scope,
                                          StringId name);

// The first node of kind named name, depth first from node: node's own
// children of that kind, then the same search below each child in turn.
SceneNode* FindNodeOfKind(SceneNode* node, SceneNodeKind kind, StringId name);
