#pragma once

#include "game/audio/MusicPlaylist.h"
#include "game/match/play/Soundtrack.h"

// MatchSoundtrack: the match's soundtrack served by a MusicPlaylist: the theme
// builds the playlist, the end of the intro starts it, leaving the match lets
// the current track finish.
class MatchSoundtrack final : public Soundtrack
{
public:
    // The visual theme numbers the landscapes as the music records do.
    void SetTheme(uint32_t visualTheme) override { m_playlist.Build(static_cast<int32_t>(visualTheme)); }
    void Start() override { m_playlist.Start(); }
    void Update() override { m_playlist.Update(); }
    void Stop() override { m_playlist.FinishAfterCurrent(); }
    void SetDaytime(bool day) override { day ? SetDayAmbience() : SetNightAmbience(); }

    // The world's turn to day or to night.
    void SetDayAmbience() { m_playlist.SetDayAmbience(); }
    void SetNightAmbience() { m_playlist.SetNightAmbience(); }

    const MusicPlaylist& GetPlaylist() const { return m_playlist; }

private:
    MusicPlaylist m_playlist;
};
