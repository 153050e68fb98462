#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "game/audio/MusicTrack.h"

// MenuMusic: the looping menu track of the front end. A play asked for while
// the track fades out starts it again once the fade has ended.
class MenuMusic
{
public:
    enum State : int32_t
    {
        kStopped = 0,
        kPlaying = 1,
        kFadingOut = 2,
    };

    // Takes the first menu-music record of the configuration.
    void Build();
    void Play();
    // Fades the track out over 0.3 s.
    void Stop();
    void Update();

    bool IsBuilt() const { return m_built; }
    int32_t GetState() const { return m_state; }
    const SharedPtr<MusicTrack>& GetTrack() const { return m_track; }

private:
    bool m_built = false;
    SharedPtr<MusicTrack> m_track;
    uint32_t m_playId = 0;
    int32_t m_state = kStopped;
    bool m_wanted = false;
};
