/*
 * The search tries a node's direct child nodes by name before it recurses into any child, so a
 * match one level down wins over any deeper match.
 */
#include "game/animation/FindNodeByName.h"

#include "Scene/TransformNode.h"

TransformNode* FindNodeByName(SceneNode* node, StringId name)
{
    if (node == nullptr)
        return nullptr;
    for (SceneNode* child : node->GetChildNodes())
    {
        if (child->GetName() == name)
            return static_cast<TransformNode*>(child);
    }
    for (SceneNode* child : node->GetChildren())
    {
        if (TransformNode* found = FindNodeByName(child, name))
            return found;
    }
    return nullptr;
}
