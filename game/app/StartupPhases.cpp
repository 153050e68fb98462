/*
 * Drives start-up as a state machine advanced once per frame by Update: each phase checks what it
 * waits for and times out against the frame clock measured from the phase's start, which
 * EnterPhase resets. The content and statistics callbacks only set fields that the phases read on
 * later updates. The loading movie advances on every update whatever the phase, and IsFrameDue
 * limits drawing independently of the phases.
 */
#include "game/app/StartupPhases.h"

#include "Core/FatalError.h"
#include "Core/Timer.h"
#include "game/audio/AppAudio.h"
#include "game/ui/MenuManager.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiMovie.h"
#include "platform/store/Store.h"

namespace
{

// The logo animation: 185 frames, one every 8/185 s.
constexpr uint32_t kLogoFrameCount = 185;
// About 0.043 s per frame, so the 184 advances from frame 1 to 185 take about 8 s when updates
// come faster than that.
constexpr float kLogoFrameSeconds = 8.0f / 185.0f;
// Start-up draws at most 30 frames a second.
constexpr float kStartupFrameSeconds = 1.0f / 30.0f;

} // namespace

StartupPhases::StartupPhases(AppAudio& audio, UiManager& ui, UiMovie& loadingMovie, const Timer& clock)
    : m_audio(audio), m_ui(ui), m_loadingMovie(loadingMovie), m_clock(clock)
{
}

void StartupPhases::OnContentLoaded(float initialVolumeRatio)
{
    m_initialVolumeRatio = initialVolumeRatio;
    m_contentLoaded = true;
}

// Moving the phase start pushes the content bound forward from the latest progress; once the
// content is loaded, progress no longer extends it.
void StartupPhases::OnContentProgress()
{
    if (m_phase == StartupPhase::WaitForContent && !m_contentLoaded)
        m_phaseStart = m_clock.GetElapsed();
}

void StartupPhases::OnStatsReceived(int32_t result)
{
    m_statsReceived = true;
    m_statsResult = result;
}

void StartupPhases::EnterPhase(StartupPhase phase)
{
    m_phase = phase;
    m_phaseStart = m_clock.GetElapsed();
}

bool StartupPhases::PhaseTimedOut(float bound) const
{
    return m_clock.GetElapsed() - m_phaseStart >= bound;
}

bool StartupPhases::Update(float dt, MenuManager& menu, bool skipRequested)
{
    // The disclaimer is hidden again on every update, before the movie advances.
    m_loadingMovie.SetVariable("_root.disclaimer._visible", UiMovieValue(false));
    m_loadingMovie.Advance(dt);

    switch (m_phase)
    {
    case StartupPhase::WaitForContent:
        UpdateContentWait();
        break;

    case StartupPhase::WaitForSoundBanks:
        // While banks are still opening they are polled each update; past the bound the wait is
        // reported and start-up carries on as if they were open.
        if (m_audio.HasPendingOpens())
        {
            m_audio.PollPendingOpens();
            if (!PhaseTimedOut(kStartupPhaseWaitSeconds))
                return false;
            ReportWaitTimeout("the sound banks", kStartupPhaseWaitSeconds);
        }
        // Reached once all banks are open or the wait gave up; this starts both UI movies loading,
        // which WaitForUiMovies then checks.
        menu.LoadMovie();
        m_ui.LoadHudMovie();
        EnterPhase(StartupPhase::WaitForStats);
        break;

    case StartupPhase::WaitForStats:
        if (m_statsReceived)
            EnterPhase(StartupPhase::WaitForUiMovies);
        else if (PhaseTimedOut(kStartupPhaseWaitSeconds))
        {
            // The splash screen reads the result and tells the player.
            ReportWaitTimeout("the player's statistics", kStartupPhaseWaitSeconds);
            // The timeout becomes the stats result through the normal callback, so a real answer
            // arriving later still replaces it.
            OnStatsReceived(static_cast<int32_t>(Platform::StoreResult::TimedOut));
            EnterPhase(StartupPhase::WaitForUiMovies);
        }
        break;

    case StartupPhase::WaitForUiMovies:
        if (m_ui.IsHudMovieLoaded() && menu.IsMovieLoaded())
            ShowLogo();
        else if (PhaseTimedOut(kStartupPhaseWaitSeconds))
        {
            ReportWaitTimeout("the UI movies", kStartupPhaseWaitSeconds);
            FatalError(1, "The UI movies did not finish loading.");
        }
        break;

    case StartupPhase::Logo:
        // Only the logo phase can end start-up; every other phase returns false.
        return UpdateLogo(dt, skipRequested);
    }
    return false;
}

void StartupPhases::UpdateContentWait()
{
    // The content and every sound container must be in; indexing and volumes then run once,
    // because ApplyStartupVolumes leaves this phase.
    if (m_contentLoaded && !m_audio.IsAnyContainerBusy())
    {
        m_audio.IndexSoundContainers();
        ApplyStartupVolumes();
    }
    else if (PhaseTimedOut(kContentWaitSeconds))
    {
        // Missing content is fatal, but late sound containers are not: indexing goes ahead with
        // whatever is in.
        if (!m_contentLoaded)
        {
            ReportWaitTimeout("the game content", kContentWaitSeconds);
            FatalError(1, "The game content did not finish loading.");
            return;
        }
        // The sounds that are not in yet stay silent; the game goes on.
        ReportWaitTimeout("the sound containers", kContentWaitSeconds);
        m_audio.IndexSoundContainers();
        ApplyStartupVolumes();
    }
}

void StartupPhases::ApplyStartupVolumes()
{
    const AudioStartupProperties& properties = m_audio.GetProperties();
    // The bank wait is timed from here, just before the banks are opened.
    EnterPhase(StartupPhase::WaitForSoundBanks);
    m_audio.SetMasterVolume(properties.masterVolume);
    // Each group starts at its configured share times the content's ratio, for example music 0.8
    // with ratio 0.5 starts at 0.4; the master volume is not scaled.
    m_audio.SetGroupVolumes(properties.soundVolume * m_initialVolumeRatio,
                            properties.musicVolume * m_initialVolumeRatio,
                            properties.ambienceVolume * m_initialVolumeRatio);
    m_audio.OpenWave1DBank(properties.wave1dBank);
    m_audio.OpenWave3DBank(properties.wave3dBank);
    m_audio.OpenMusicBank(properties.musicBank);
}

void StartupPhases::ShowLogo()
{
    // Restarts the animation at frame 1 with no leftover time carried over.
    m_logoTime = 0.0f;
    m_logoFrame = 1;
    m_loadingMovie.Invoke("_root.gotoAndStop", UiMovieValue("logoScreen"));
    EnterPhase(StartupPhase::Logo);
}

bool StartupPhases::UpdateLogo(float dt, bool skipRequested)
{
    m_logoTime += dt;
    // For example, a 0.1 s update advances one frame and keeps about 0.057 s, which advances the
    // next update's frame too, so a lag is caught up one frame at a time.
    if (m_logoTime >= kLogoFrameSeconds)
    {
        // One frame per update at most, however long the update took.
        ++m_logoFrame;
        m_logoTime -= kLogoFrameSeconds;
        m_loadingMovie.Invoke("logoAnimation.gotoAndStop", UiMovieValue(static_cast<double>(m_logoFrame)));
    }
    return m_logoFrame >= kLogoFrameCount || skipRequested;
}

bool StartupPhases::IsFrameDue()
{
    const float now = m_clock.GetElapsed();
    // A negative last time means nothing has been drawn yet, so the first call is always due; for
    // example, last drawn at 1.00 s, a call at 1.02 s is refused and one at 1.04 s is due.
    if (m_lastDrawnFrame >= 0.0f && now - m_lastDrawnFrame < kStartupFrameSeconds)
        return false;
    m_lastDrawnFrame = now;
    return true;
}
