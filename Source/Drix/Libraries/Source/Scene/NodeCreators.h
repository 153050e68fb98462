#pragma once

#include "Core/StringId.h"
#include "Scene/SceneNode.h"

// Allocates and constructs a node of a stored kind (0 to 8) under parent; the
// caller adopts it into the parent's lists. Null for any other kind or when
// memory runs out.
SceneNode* CreateSceneNode(SceneNodeKind kind, Scene* scene, SceneNode* parent, StringId name);
