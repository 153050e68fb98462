/*
 * Runs a match soundtrack as a state machine over two track slots, the current one and the
 * incoming one, so a new track can start while the old one fades. Build collects and shuffles the
 * records and must come before Start. Update, called each frame, moves from a finished game track
 * to ambience, from two minutes of ambience to the next track, and from a finished last track to
 * idle. Game tracks cycle whatever the theme.
 */
#include "game/audio/MusicPlaylist.h"

#include "Core/Random.h"
#include "game/audio/AudioProperties.h"
#include "game/audio/SoundFadeDuration.h"
#include "game/audio/SoundPlayback.h"

namespace
{

// Does n swaps of two positions drawn at random from [0, n-1]; a round that draws the same
// position twice changes nothing.
void Shuffle(Vector<const MusicRecord*>& records)
{
    const size_t n = records.Size();
    if (n == 0)
        return;
    const int last = static_cast<int>(n) - 1;
    for (size_t round = 0; round < n; ++round)
    {
        const int i = RandomInt(0, last);
        const int j = RandomInt(0, last);
        if (i != j)
        {
            const MusicRecord* swap = records[static_cast<size_t>(i)];
            records[static_cast<size_t>(i)] = records[static_cast<size_t>(j)];
            records[static_cast<size_t>(j)] = swap;
        }
    }
}

// Keeps the last entry only.
void KeepOne(Vector<const MusicRecord*>& records)
{
    while (records.Size() > 1)
        records.EraseAt(0);
}

} // namespace

MusicPlaylist::MusicPlaylist() : m_ambienceTimer(CreateTimer(true)) {}

void MusicPlaylist::Build(int32_t theme)
{
    for (AudioProperties::MusicIterator it = AudioProperties::MusicContainersBegin();
         it != AudioProperties::MusicContainersEnd(); ++it)
    {
        const MusicRecord* record = *it;
        if (record == nullptr)
            continue;
        if (record->GetKind() == MusicRecord::kDayAmbience && record->GetTheme() == theme)
            m_dayAmbience.PushBack(record);
        else if (record->GetKind() == MusicRecord::kNightAmbience && record->GetTheme() == theme)
            m_nightAmbience.PushBack(record);
        else if (record->GetKind() == MusicRecord::kGameMusic)
            m_gameMusic.PushBack(record);
    }
    Shuffle(m_dayAmbience);
    Shuffle(m_nightAmbience);
    Shuffle(m_gameMusic);
    // The slow blues never opens a match.
    const size_t n = m_gameMusic.Size();
    // With n = 4 and the blues first, it swaps with a random index from 1 to 3, so it can still
    // play later in the cycle.
    if (n >= 2 && m_gameMusic[0]->GetNameId() == MakeStringId("music_smokeyblues.wav"))
    {
        const size_t other = static_cast<size_t>(RandomInt(1, static_cast<int>(n) - 1));
        const MusicRecord* swap = m_gameMusic[0];
        m_gameMusic[0] = m_gameMusic[other];
        m_gameMusic[other] = swap;
    }
    // Each ambience list keeps at most one record, so every phase loops the same track and the
    // next-day and next-night indices stay 0.
    KeepOne(m_dayAmbience);
    KeepOne(m_nightAmbience);
    // An unplayed track in the current slot, for the first transition to fade.
    if (!m_gameMusic.IsEmpty())
        m_tracks[m_current] = SharedPtr<MusicTrack>(new MusicTrack(m_gameMusic[m_nextMusic]));
}

void MusicPlaylist::Start()
{
    m_running = true;
    PlayNextMusic();
}

void MusicPlaylist::SetDayAmbience()
{
    m_day = true;
    m_ambienceChangeWanted = true;
}

void MusicPlaylist::SetNightAmbience()
{
    m_day = false;
    m_ambienceChangeWanted = true;
}

void MusicPlaylist::FinishAfterCurrent()
{
    m_running = false;
    m_state = kFinishing;
}

bool MusicPlaylist::IsCurrentPlaying() const
{
    return m_tracks[m_current] && m_tracks[m_current]->IsPlaying();
}

// Fills the other slot with the next shuffled record and advances the index, which runs 0, 1, 2, 0
// for three tracks. SwitchTrack is told it comes from ambience, so the current slot, even Build's
// unplayed track, is faded.
void MusicPlaylist::PlayNextMusic()
{
    if (m_gameMusic.IsEmpty())
        return;
    m_tracks[1 - m_current] = SharedPtr<MusicTrack>(new MusicTrack(m_gameMusic[m_nextMusic]));
    m_nextMusic = (m_nextMusic + 1) % static_cast<uint32_t>(m_gameMusic.Size());
    SwitchTrack(true, false);
    m_state = kMusic;
}

// Night needs both the night wish and a night record, otherwise day is used; with neither list
// filled nothing changes except the cleared flag.
void MusicPlaylist::PlayAmbience()
{
    m_ambienceChangeWanted = false;
    if (!m_day && !m_nightAmbience.IsEmpty())
    {
        m_tracks[1 - m_current] = SharedPtr<MusicTrack>(new MusicTrack(m_nightAmbience[m_nextNight]));
        m_nextNight = (m_nextNight + 1) % static_cast<uint32_t>(m_nightAmbience.Size());
    }
    else if (m_dayAmbience.IsEmpty())
        return;
    else
    {
        m_tracks[1 - m_current] = SharedPtr<MusicTrack>(new MusicTrack(m_dayAmbience[m_nextDay]));
        m_nextDay = (m_nextDay + 1) % static_cast<uint32_t>(m_dayAmbience.Size());
    }
    // From ambience this cross-fades two loops; from music it fades the loop in over silence and
    // restarts the timer.
    SwitchTrack(m_state == kAmbience, true);
    m_state = kAmbience;
}

// Writes slot 1 - m_current and flips m_current last, so the caller must fill that slot first.
void MusicPlaylist::SwitchTrack(bool fromAmbience, bool toAmbience)
{
    const uint32_t next = 1 - m_current;
    const float fade = SoundFadeDuration(1);
    if (fromAmbience && toAmbience)
    {
        FadeOutSound(m_tracks[m_current], m_playIds[m_current], fade);
        m_playIds[next] = PlaySound1D(m_tracks[next], true, 1.0f, fade);
    }
    else if (fromAmbience)
    {
        // The music starts at full volume under the fading ambience.
        FadeOutSound(m_tracks[m_current], m_playIds[m_current], fade);
        m_playIds[next] = PlaySound1D(m_tracks[next], false, 1.0f, 0.0f);
        m_ambienceTimer->SetRunning(false);
    }
    else
    {
        // The music has ended: the ambience fades in over silence.
        m_playIds[next] = PlaySound1D(m_tracks[next], true, 1.0f, fade);
        m_ambienceTimer->SetElapsed(0.0f);
        m_ambienceTimer->SetRunning(true);
    }
    m_current = next;
}

void MusicPlaylist::UpdateAmbience()
{
    m_ambienceTimer->Update();
    // The timer is stopped but not reset, so afterwards the time left below is negative and a
    // pending change is dropped.
    if (m_ambienceTimer->GetElapsed() > kAmbienceSeconds)
        PlayNextMusic();
    // At 119 s elapsed, 1 s remains, so a change is dropped unless the fade is under 0.9 s.
    if (m_ambienceChangeWanted)
    {
        // A change too close to the next track is dropped.
        if (SoundFadeDuration(1) + 0.1f < kAmbienceSeconds - m_ambienceTimer->GetElapsed())
            PlayAmbience();
        m_ambienceChangeWanted = false;
    }
}

void MusicPlaylist::Update()
{
    switch (m_state)
    {
    // A day or night change asked during music waits; PlayAmbience reads m_day once the track
    // ends.
    case kMusic:
        if (!IsCurrentPlaying())
            PlayAmbience();
        break;
    case kAmbience:
        UpdateAmbience();
        break;
    case kFinishing:
        if (!IsCurrentPlaying())
        {
            m_state = kIdle;
            // Only FinishAfterCurrent clears m_running and only Start sets it, so this resumes
            // only after a later Start.
            if (m_running)
                PlayNextMusic();
        }
        break;
    default:
        break;
    }
}
