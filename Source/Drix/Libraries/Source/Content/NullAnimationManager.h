#pragma once

#include "Content/AnimationLoadTarget.h"
#include "Content/NullResourceManager.h"

// Stands in for the scene subsystem's animation manager: keeps each
// animation's data bytes without building clips or tracks.
class NullAnimationManager final : public NullResourceManager, public AnimationLoadTarget
{
public:
    ResourceManager& GetManager() override { return *this; }
    void CreateScope(uint64_t groupId, uint64_t scopeId) override
    {
        ResourceManager::CreateScope(groupId, scopeId);
    }
    bool CreateAnimation(uint64_t groupId, uint64_t scopeId, uint64_t nameId, ByteReader& data) override;
};
