#include "game/audio/RumbleSound.h"

#include "game/audio/AudioConfiguration.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/SoundFadeDuration.h"
#include "game/audio/SoundPlayback.h"
#include "game/match/rules/TileProperties.h"

namespace
{

float RumbleFadeOutDelay()
{
    return TileProperties::GetLoaded() != nullptr ? TileProperties::GetRumbleDelayDurationBeforeFadeout()
                                                  : 0.0f;
}

} // namespace

RumbleSound::RumbleSound()
    : m_sound(new Sound1D(FindSoundContainer1D(MakeStringId("general_rumble")), false, kGroupGameWorld)),
      m_timer(new PausableTimer(CreateTimer(true)))
{
}

RumbleSound::~RumbleSound()
{
    // The sound manager keeps the object until the fade has stopped it.
    if (!m_fadedOut)
        FadeOutSound(m_sound, m_playId, SoundFadeDuration(5));
}

void RumbleSound::Start()
{
    if (m_sound->IsPlaying())
        return;
    m_playId = PlaySound1D(m_sound, true, 1.0f, SoundFadeDuration(4));
    // A rumble started again after its fade-out is a new loop: it is faded
    // out in its turn, or it would sound on after its owner went.
    m_fadedOut = false;
}

void RumbleSound::StopAfterDelay()
{
    if (m_sound->IsPlaying())
        m_timer->SetRunning(true);
}

void RumbleSound::Update()
{
    m_timer->Update();
    if (m_timer->GetElapsed() > RumbleFadeOutDelay())
    {
        FadeOutSound(m_sound, m_playId, SoundFadeDuration(5));
        m_timer->SetRunning(false);
        m_timer->SetElapsed(0.0f);
        m_fadedOut = true;
    }
}

bool RumbleSound::IsPlaying() const
{
    return m_sound->IsPlaying();
}
