#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/PausableTimer.h"
#include "Core/SharedPtr.h"
#include "game/audio/Sound1D.h"

// RumbleSound: the looping "general_rumble" under a chain of collapsing
// tiles: faded in when started, faded out a while after the chain asks it to
// stop, and faded out when it goes while still on.
class RumbleSound
{
public:
    RumbleSound();
    virtual ~RumbleSound();

    RumbleSound(const RumbleSound&) = delete;
    RumbleSound& operator=(const RumbleSound&) = delete;

    // Starts the loop with a 1 s fade-in unless it plays.
    void Start();
    // Starts the delay before the fade-out, if the rumble plays.
    void StopAfterDelay();
    // Once the delay exceeds the tiles' "rumble_delay_duration_before_fadeout",
    // fades the rumble out over 3 s.
    void Update();
    bool IsPlaying() const;

private:
    SharedPtr<Sound1D> m_sound;
    uint32_t m_playId = 0;
    OwnerPtr<PausableTimer> m_timer;
    bool m_fadedOut = false;
};
