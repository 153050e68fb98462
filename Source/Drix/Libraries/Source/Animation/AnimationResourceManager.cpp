/*
 * Stores loaded clips in animation scopes addressed by group and scope ids, creating scopes on
 * demand. It finds a clip by walking a group and its parents.
 */
#include "Animation/AnimationResourceManager.h"

#include "Animation/AnimationResource.h"
#include "Resources/ResourceGroup.h"

AnimationScope* AnimationResourceManager::GetScope(uint64_t groupId, uint64_t scopeId)
{
    // Creating first makes FindScope succeed for a scope not seen before.
    CreateScope(groupId, scopeId);
    return static_cast<AnimationScope*>(FindScope(groupId, scopeId));
}

void AnimationResourceManager::CreateScope(uint64_t groupId, uint64_t scopeId)
{
    // An existing scope is kept, along with the clips it already holds.
    if (!Contains(groupId, scopeId))
        ResourceManager::CreateScope(groupId, scopeId);
}

RefPtr<ResourceHandle> AnimationResourceManager::FindAnimation(const ResourceGroup* group,
                                                               StringId clipId) const
{
    for (; group != nullptr; group = group->GetParent())
    {
        // Example: for clip id c each group is searched in scope c, then in scope 0, before moving
        // to its parent.
        for (const uint64_t scope : {clipId.GetValue(), uint64_t{0}})
        {
            const ResourceScope* clips = FindScope(group->GetId(), scope);
            if (clips == nullptr)
                continue;
            RefPtr<ResourceHandle> found = clips->Find(clipId.GetValue());
            // A handle whose clip was unloaded does not stop the search.
            if (GetHeldClip(found) != nullptr)
                return found;
        }
    }
    return RefPtr<ResourceHandle>();
}

bool AnimationResourceManager::CreateAnimation(uint64_t groupId, uint64_t scopeId, uint64_t nameId,
                                               ByteReader& data)
{
    OwnerPtr<AnimationClip> clip(new AnimationClip(StringId(nameId)));
    // On failure the OwnerPtr frees the clip, and no scope is created.
    if (!clip->Load(data, m_tracks))
        return false;
    GetScope(groupId, scopeId)->AddClip(static_cast<OwnerPtr<AnimationClip>&&>(clip));
    return true;
}
