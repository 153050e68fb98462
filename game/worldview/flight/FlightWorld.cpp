/*
 * Tells whether child is a direct child of parent that the scene has not queued for removal; null
 * input gives false.
 */
#include "game/worldview/flight/FlightWorld.h"

#include "Scene/Scene.h"
#include "Scene/SceneNode.h"

bool IsLiveChild(const SceneNode* parent, const SceneNode* child)
{
    if (parent == nullptr || child == nullptr)
        return false;
    for (const SceneNode* entry : parent->GetChildren())
    {
        if (entry == child)
            return !parent->GetScene()->IsQueuedForRemoval(child);
    }
    return false;
}
