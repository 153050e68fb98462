#pragma once

#include "Core/StringId.h"

class ResourceGroup;
class SceneNode;
class TransformNode;

// Every visual asset of the content is a scope holding one scene named
// "VisualSceneNode". These clone a piece of it into the running scene.

// Clones the transform node named node (searched depth first below the
// scene's root) with its whole subtree under parent; null when the scope has
// no visual scene or the scene no such node.
TransformNode* InstantiateVisualSceneNode(const ResourceGroup* group, SceneNode* parent, StringId scope,
                                          StringId node);

// Clones the visual scene's root node with its subtree under parent; null
// when the scope has no visual scene.
TransformNode* InstantiateVisualScene(const ResourceGroup* group, SceneNode* parent, StringId scope);
