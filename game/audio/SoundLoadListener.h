#pragma once

#include "Core/SharedPtr.h"
#include "game/audio/SoundPlayRequest.h"
#include "platform/sound/SoundTypes.h"

// How the audio system answers a play request: the wave is ready (start it),
// or the play cannot be served. Exactly one of the two comes for each request
// unless the audio system is released first.
class SoundLoadListener
{
public:
    virtual void OnLoaded(Platform::SoundHandle subSound, const SharedPtr<SoundPlayRequest>& request) = 0;
    virtual void OnPlayDropped(const SharedPtr<SoundPlayRequest>& request) = 0;
    virtual ~SoundLoadListener() = default;
};
