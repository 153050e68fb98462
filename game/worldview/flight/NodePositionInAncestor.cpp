/*
 * Accumulates node's origin by applying each local transform on the way up. The walk stops before
 * the scene root and before the first ancestor named name, whose own transforms are not applied.
 * The node itself is always applied.
 */
#include "game/worldview/flight/NodePositionInAncestor.h"

#include "Scene/SceneNode.h"
#include "Scene/TransformNode.h"

Vector3 NodePositionInAncestor(SceneNode* node, StringId name)
{
    Vector3 position;
    for (SceneNode* at = node;
         at != nullptr && at->GetParent() != nullptr && (at == node || at->GetName() != name);
         at = at->GetParent())
    {
        // Every concrete node is a transform node; its local placement applies.
        auto* transformNode = static_cast<TransformNode*>(at);
        Transform local = transformNode->GetTransform();
        local.UpdateMatrix();
        position = local.GetMatrix().TransformPoint(position);
    }
    return position;
}
