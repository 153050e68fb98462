#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/StringId.h"
#include "Math/Vector3.h"
#include "game/actions/services/ActionTileSounds.h"

// ActionAudio: the sounds the actions play by record name: 2D plays (once, at a volume factor, or
// looping), 3D plays in the world or at the listener (at a volume factor), each answered with a handle (0:
// nothing plays), which the action can move, fade, stop and ask about. Implemented above the actions by the
// subsystem that owns it; NullActionAudio is used when the match has no audio (ActionServices'
// default).
class ActionAudio
{
public:
    virtual ~ActionAudio() = default;

    virtual uint32_t Play1D(StringId record, float volume) = 0;
    // Loops until faded or stopped, faded in over fadeInSeconds.
    virtual uint32_t PlayLoop1D(StringId record, float fadeInSeconds) = 0;
    virtual uint32_t Play3D(StringId record, const Vector3& position) = 0;
    // A 3D sound that stays at the listener (head-relative, no offset).
    virtual uint32_t Play3DAtListener(StringId record, float volume) = 0;
    virtual void SetPosition(uint32_t handle, const Vector3& position) = 0;
    virtual void FadeOut(uint32_t handle, float seconds) = 0;
    virtual void Stop(uint32_t handle) = 0;
    virtual bool IsPlaying(uint32_t handle) = 0;

    // A chain's own set of tile sounds (never null).
    virtual OwnerPtr<ActionTileSounds> CreateTileSounds() = 0;
};
