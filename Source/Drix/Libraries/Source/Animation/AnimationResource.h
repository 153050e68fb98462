#pragma once

#include "Animation/AnimationClip.h"
#include "Core/OwnerPtr.h"
#include "Core/RefPtr.h"
#include "Resources/Resource.h"
#include "Resources/ResourceHandle.h"

// The resource an animation scope keeps in a handle: one owned clip.
class AnimationResource final : public Resource
{
public:
    explicit AnimationResource(OwnerPtr<AnimationClip> clip)
        : m_clip(static_cast<OwnerPtr<AnimationClip>&&>(clip))
    {
    }
    uint64_t GetId() const override { return m_clip->GetId().GetValue(); }
    AnimationClip* GetClip() const { return m_clip.Get(); }

private:
    OwnerPtr<AnimationClip> m_clip;
};

// The clip a handle holds, or null when it is empty or its scope was unloaded.
inline AnimationClip* GetHeldClip(const RefPtr<ResourceHandle>& handle)
{
    return handle && handle->IsValid() ? static_cast<AnimationResource*>(handle->Get())->GetClip() : nullptr;
}
