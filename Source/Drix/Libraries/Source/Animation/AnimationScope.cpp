/*
 * Maps clip ids to handles for one scope. AddClip wraps the clip in a resource and a handle,
 * replacing any earlier clip of that id. The destructor frees every held resource.
 */
#include "Animation/AnimationScope.h"

#include "Animation/AnimationResource.h"

AnimationScope::~AnimationScope()
{
    // Walks the map's raw slots and skips unused ones.
    for (uint32_t i = 0; i < m_clips.SlotCount(); ++i)
    {
        if (m_clips.IsUsed(i))
            DeleteHeldResource(*m_clips.ValueAt(i));
    }
}

RefPtr<ResourceHandle> AnimationScope::AddClip(OwnerPtr<AnimationClip> clip)
{
    const uint64_t id = clip->GetId().GetValue();
    RefPtr<ResourceHandle> handle(
        new ResourceHandle(new AnimationResource(static_cast<OwnerPtr<AnimationClip>&&>(clip))));
    if (RefPtr<ResourceHandle>* existing = m_clips.Find(id))
    {
        // The old resource is freed before its entry is removed, so its former holders find no
        // clip.
        DeleteHeldResource(**existing);
        m_clips.Remove(id);
    }
    m_clips.Insert(id, handle);
    return handle;
}

RefPtr<ResourceHandle> AnimationScope::Find(uint64_t clipId) const
{
    const RefPtr<ResourceHandle>* found = m_clips.Find(clipId);
    return found != nullptr ? *found : RefPtr<ResourceHandle>();
}
