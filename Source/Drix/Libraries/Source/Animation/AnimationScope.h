#pragma once

#include "Animation/AnimationClip.h"
#include "Core/HashMap.h"
#include "Core/OwnerPtr.h"
#include "Core/RefPtr.h"
#include "Resources/ResourceHandle.h"
#include "Resources/ResourceScope.h"

// The clips of one scope of one resource group, by clip id. Destroying the
// scope deletes every clip and empties its handle; players that still hold a
// handle then find no clip.
class AnimationScope final : public ResourceScope
{
public:
    AnimationScope() = default;
    ~AnimationScope() override;

    // Takes the clip under its id; one of the same id is deleted first.
    RefPtr<ResourceHandle> AddClip(OwnerPtr<AnimationClip> clip);
    RefPtr<ResourceHandle> Find(uint64_t clipId) const override;

private:
    HashMap<uint64_t, RefPtr<ResourceHandle>> m_clips;
};
