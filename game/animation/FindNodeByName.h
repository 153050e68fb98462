#pragma once

#include "Core/StringId.h"

class SceneNode;
class TransformNode;

// The transform child of node named name, else the first hit of the same
// search below each child in turn (children of every kind, in order); null
// when there is none. Only transform nodes are found.
TransformNode* FindNodeByName(SceneNode* node, StringId name);
