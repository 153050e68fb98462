#pragma once

#include "Core/ByteReader.h"

#include <cstdint>

class ResourceManager;

// What the animation loader needs of the animation manager; the Animation
// library's AnimationResourceManager implements it (NullAnimationManager keeps
// records without using them, for the content library's own tests).
class AnimationLoadTarget
{
public:
    virtual ~AnimationLoadTarget() = default;

    virtual ResourceManager& GetManager() = 0;

    // Creates a new empty animation scope under the scope id.
    virtual void CreateScope(uint64_t groupId, uint64_t scopeId) = 0;

    // Creates an animation under the name and lets it build its clips and
    // tracks from the data. False when the data does not hold an animation.
    virtual bool CreateAnimation(uint64_t groupId, uint64_t scopeId, uint64_t nameId, ByteReader& data) = 0;
};
