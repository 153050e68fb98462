#pragma once

#include "Animation/AnimationScope.h"
#include "Content/AnimationLoadTarget.h"
#include "Core/RefPtr.h"
#include "Core/StringId.h"
#include "Resources/ResourceHandle.h"
#include "Resources/ResourceManager.h"

class AnimationManager;
class ResourceGroup;

// Clips by resource group and scope; the content loader's target for
// animation records. Players find clips through FindAnimation.
class AnimationResourceManager final : public ResourceManager, public AnimationLoadTarget
{
public:
    explicit AnimationResourceManager(const AnimationManager& tracks) : m_tracks(tracks) {}

    // The one instance while the animation manager exists, else null.
    static AnimationResourceManager* Get();

    AnimationScope* GetScope(uint64_t groupId, uint64_t scopeId);
    // Scope c of group g holding clip c, else scope 0 of g, else the same
    // through g's parents; only a loaded clip counts. Empty when none.
    RefPtr<ResourceHandle> FindAnimation(const ResourceGroup* group, StringId clipId) const;

    // AnimationLoadTarget
    ResourceManager& GetManager() override { return *this; }
    void CreateScope(uint64_t groupId, uint64_t scopeId) override;
    // A malformed clip is not kept and the load fails.
    bool CreateAnimation(uint64_t groupId, uint64_t scopeId, uint64_t nameId, ByteReader& data) override;

protected:
    ResourceScope* NewScope() override { return new AnimationScope(); }

private:
    const AnimationManager& m_tracks;
};
