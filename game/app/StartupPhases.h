#pragma once

#include "game/app/AppState.h"
#include "game/app/startup/BoundedWait.h"

#include <cstdint>

class AppAudio;
class MenuManager;
class Timer;
class UiManager;
class UiMovie;

// How long a start-up phase waits for what it needs before it gives up.
constexpr float kContentWaitSeconds = 120.0f;
constexpr float kStartupPhaseWaitSeconds = static_cast<float>(kStartupWaitSeconds);

// The start-up state's phases, in order: the root content and the sound
// containers, the sound banks, the player's statistics, the UI movies, then
// the logo on the loading screen. Each wait is bounded on the application's
// frame clock: content that never loads and UI movies that never load are
// fatal (code 1); sound that is not in and statistics that do not come are
// reported and start-up goes on without them. Start-up also draws at most 30
// frames a second.
class StartupPhases final
{
public:
    // The references must outlive the phases; clock is the application's
    // frame timer.
    StartupPhases(AppAudio& audio, UiManager& ui, UiMovie& loadingMovie, const Timer& clock);

    StartupPhases(const StartupPhases&) = delete;
    StartupPhases& operator=(const StartupPhases&) = delete;

    // The root content has been loaded and processed; volumes start at this
    // share of the configured ones.
    void OnContentLoaded(float initialVolumeRatio);
    // Part of the root content has come in: the content wait is bounded from
    // the last progress, so a slow machine's load is not taken for a stuck
    // one.
    void OnContentProgress();
    // The store answered the statistics request (or start-up stopped waiting
    // for it); a later answer replaces the result.
    void OnStatsReceived(int32_t result);

    // One start-up frame: advances the loading movie and the present phase.
    // True once the logo has run out or skipRequested ends it: start-up is
    // over and the caller moves on to the intro.
    bool Update(float dt, MenuManager& menu, bool skipRequested);
    // The start-up frame limit: true when a frame may be drawn now (and
    // counts it as drawn), false within 1/30 s of the last drawn one.
    bool IsFrameDue();

    StartupPhase GetPhase() const { return m_phase; }
    bool IsContentLoaded() const { return m_contentLoaded; }
    // The statistics request's store result; 0 until it comes.
    int32_t GetStatsResult() const { return m_statsResult; }
    // The logo animation's frame, from 1.
    uint32_t GetLogoFrame() const { return m_logoFrame; }

private:
    void UpdateContentWait();
    void ApplyStartupVolumes();
    void EnterPhase(StartupPhase phase);
    bool PhaseTimedOut(float bound) const;
    void ShowLogo();
    bool UpdateLogo(float dt, bool skipRequested);

    AppAudio& m_audio;
    UiManager& m_ui;
    UiMovie& m_loadingMovie;
    const Timer& m_clock;
    StartupPhase m_phase = StartupPhase::WaitForContent;
    float m_phaseStart = 0.0f;
    bool m_contentLoaded = false;
    float m_initialVolumeRatio = 1.0f;
    bool m_statsReceived = false;
    int32_t m_statsResult = 0;
    float m_logoTime = 0.0f;
    uint32_t m_logoFrame = 1;
    float m_lastDrawnFrame = -1.0f;
};
