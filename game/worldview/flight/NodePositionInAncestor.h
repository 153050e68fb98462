#pragma once

#include "Core/StringId.h"
#include "Math/Vector3.h"

class SceneNode;

// The origin of node in the space of its nearest ancestor named name (or of
// the scene root when none is), from the local matrices of the transform nodes
// on the way, brought up to date first.
Vector3 NodePositionInAncestor(SceneNode* node, StringId name);
