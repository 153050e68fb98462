/*
 * Adapts the whole-entry loader to an AnimationLoadTarget: every call forwards with the loader's
 * group id, and an animation the target refuses fails only that entry.
 */
#include "Content/AnimationLoader.h"

#include "Content/AnimationLoadTarget.h"
#include "Content/ResourceFile.h"

AnimationLoader::AnimationLoader(ResourceFile& file, AnimationLoadTarget& animations)
    : WholeEntryLoader(file), m_animations(animations)
{
}

ResourceManager& AnimationLoader::GetManager()
{
    return m_animations.GetManager();
}

void AnimationLoader::CreateScope(uint64_t scopeId)
{
    m_animations.CreateScope(GroupId(), scopeId);
}

bool AnimationLoader::HandOver(const ResourceEntry& entry, ByteReader& data)
{
    if (!m_animations.CreateAnimation(GroupId(), entry.scopeId, entry.nameId, data))
    {
        FailEntry("its data does not hold an animation");
        return false;
    }
    return true;
}
