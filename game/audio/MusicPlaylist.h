#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/Timer.h"
#include "Core/Vector.h"
#include "game/audio/MusicTrack.h"

// MusicPlaylist: the soundtrack of one match: a game-music track plays to its
// end, then the day or night ambience of the level's theme loops for two
// minutes, then the next track, and so on; a turn of day or night cross-fades
// the ambience unless the next track is due within the cross-fade.
class MusicPlaylist
{
public:
    enum State : int32_t
    {
        kIdle = 0,
        kMusic = 1,
        kAmbience = 2,
        kFinishing = 3,
    };

    // How long an ambience phase lasts.
    static constexpr float kAmbienceSeconds = 120.0f;

    MusicPlaylist();

    // Gathers the tracks of the theme (0 grass, 1 snow, 2 rock) from the
    // configuration and shuffles them.
    void Build(int32_t theme);
    // Plays the first track.
    void Start();
    void Update();
    void SetDayAmbience();
    void SetNightAmbience();
    // Lets the current track end and plays nothing more.
    void FinishAfterCurrent();

    int32_t GetState() const { return m_state; }
    // The track of the current slot (empty before any).
    const SharedPtr<MusicTrack>& GetCurrentTrack() const { return m_tracks[m_current]; }
    uint32_t GetCurrentPlayId() const { return m_playIds[m_current]; }
    float GetAmbienceElapsed() const { return m_ambienceTimer->GetElapsed(); }
    const Vector<const MusicRecord*>& GetGameMusic() const { return m_gameMusic; }

private:
    void PlayNextMusic();
    void PlayAmbience();
    void SwitchTrack(bool fromAmbience, bool toAmbience);
    void UpdateAmbience();
    bool IsCurrentPlaying() const;

    Vector<const MusicRecord*> m_gameMusic;
    Vector<const MusicRecord*> m_dayAmbience;
    Vector<const MusicRecord*> m_nightAmbience;
    uint32_t m_nextMusic = 0;
    uint32_t m_nextDay = 0;
    uint32_t m_nextNight = 0;
    SharedPtr<MusicTrack> m_tracks[2];
    uint32_t m_playIds[2] = {0, 0};
    uint32_t m_current = 0;
    int32_t m_state = kIdle;
    OwnerPtr<Timer> m_ambienceTimer;
    bool m_day = true;
    bool m_ambienceChangeWanted = false;
    bool m_running = false;
};
