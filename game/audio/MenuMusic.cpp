/*
 * Plays the configuration's first menu-music record as a looping track, and Play does nothing
 * until Build has found one. Stop starts a fade, and Update, called each frame, returns to stopped
 * once the track is silent, then plays again if Play was asked meanwhile.
 */
#include "game/audio/MenuMusic.h"

#include "game/audio/AudioProperties.h"
#include "game/audio/SoundFadeDuration.h"
#include "game/audio/SoundPlayback.h"

void MenuMusic::Build()
{
    for (AudioProperties::MusicIterator it = AudioProperties::MusicContainersBegin();
         it != AudioProperties::MusicContainersEnd(); ++it)
    {
        if (*it != nullptr && (*it)->GetKind() == MusicRecord::kMenuMusic)
        {
            m_track = SharedPtr<MusicTrack>(new MusicTrack(*it));
            break;
        }
    }
    m_built = true;
}

void MenuMusic::Play()
{
    if (!m_track)
        return;
    // Set before the state test, so a Play asked during the fade is remembered for Update.
    m_wanted = true;
    if (m_state != kStopped)
        return;
    m_playId = PlaySound1D(m_track, true, 1.0f, 0.0f);
    m_state = kPlaying;
}

void MenuMusic::Stop()
{
    m_wanted = false;
    if (m_track && m_state == kPlaying)
    {
        FadeOutSound(m_track, m_playId, SoundFadeDuration(0));
        m_state = kFadingOut;
    }
}

void MenuMusic::Update()
{
    if (m_state == kFadingOut && !m_track->IsPlaying())
    {
        m_state = kStopped;
        if (m_wanted)
            Play();
    }
}
