#pragma once

#include "Content/WholeEntryLoader.h"

class AnimationLoadTarget;

// Loads an animation record; each animation builds its clips and tracks from
// its own data.
class AnimationLoader : public WholeEntryLoader
{
public:
    AnimationLoader(ResourceFile& file, AnimationLoadTarget& animations);

protected:
    void CreateScope(uint64_t scopeId) override;
    ResourceManager& GetManager() override;
    bool HandOver(const ResourceEntry& entry, ByteReader& data) override;

private:
    AnimationLoadTarget& m_animations;
};
