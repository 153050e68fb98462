/*
 * Advances the world view by one frame in a fixed order: visual tiles, intro camera, bird, time of
 * day, then the fog, clouds and lights evaluated from that time, then camera zoom and the scene's
 * own steps, and last the error dialog, end-turn button and HUD. UpdateTimeOfDay stores
 * m_timeOfDay, and the fog, cloud and light steps later in the same Update read it, so it must run
 * before them. The error-dialog timer and the last end-turn availability persist between frames;
 * RestartErrorDialogTimer starts the dialog's countdown from outside.
 */
#include "game/match/play/WorldViewFrame.h"

#include <cmath>

#include "Core/Timer.h"
#include "game/match/play/TileVisual.h"
#include "game/match/play/ViewAnimation.h"
#include "game/match/play/WorldViewScene.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchHud.h"
#include "game/match/turns/PlayerSequencers.h"

namespace
{
// Compared with GetGameMode() in ComputeEndTurnAvailability.
constexpr int32_t kGameModeOnline = 1;
constexpr uint32_t kSubStatePlaying = 0;
// At 24 day frames per second, a 2400-frame cycle lasts 100 seconds of day-animation time.
constexpr float kDayFramesPerSecond = 24.0f;
constexpr double kDayFrames = 2400.0;
} // namespace

WorldViewFrame::WorldViewFrame(GameContext& context, WorldViewScene& scene, MatchHud& hud,
                               PlayerSequencers& sequencers, float fogPlaneTop, float fogPlaneBottom)
    : m_context(context), m_scene(scene), m_hud(hud), m_sequencers(sequencers), m_fogPlaneTop(fogPlaneTop),
      m_fogPlaneBottom(fogPlaneBottom), m_errorDialogTimer(CreateTimer(true))
{
}

float WorldViewFrame::TimeOfDayAt(float dayAnimationTime)
{
    // Truncated and reduced in double, which holds every 32-bit frame number
    // exactly and stays defined for times no 32-bit integer could hold.
    const double frame = std::trunc(static_cast<double>(dayAnimationTime * kDayFramesPerSecond));
    // Example: 12.5 s gives 12.5 * 24 = 300 frames, fmod(300, 2400) = 300, and 300 / 2400 = 0.125;
    // 101 s gives 2424 frames, which wraps to 24, so 0.01.
    return static_cast<float>(std::fmod(frame, kDayFrames) / kDayFrames);
}

void WorldViewFrame::RestartErrorDialogTimer()
{
    // Zeroing before running restarts the full countdown even when the timer is already running.
    m_errorDialogTimer.SetElapsed(0.0f);
    m_errorDialogTimer.SetRunning(true);
}

void WorldViewFrame::Update()
{
    UpdateVisualTiles();

    ViewAnimation& intro = m_scene.GetIntroCamera();
    // The intro camera is advanced only until it reports finished.
    if (!intro.IsFinished())
        intro.Update();

    m_scene.UpdateBird();
    // Must stay ahead of the fog, cloud and light steps, which read m_timeOfDay.
    UpdateTimeOfDay();

    const TimeOfDayLook& look = m_scene.GetTimeOfDayLook();
    m_scene.SetFogColour(look.EvaluateFogColour(m_timeOfDay));
    // The fog takes the colour just stored, read back from the scene, with a start of 0 and the
    // planes given at construction.
    m_scene.ApplyFog(m_scene.GetFogColour(), 0.0f, m_fogPlaneTop, m_fogPlaneBottom);
    // A level without a cloud deck skips the cloud colour.
    if (m_scene.HasCloudDeck())
        m_scene.SetCloudColour(look.EvaluateCloudColour(m_timeOfDay));
    UpdateLights();

    // The zoom animation may be absent, so it is null-checked and advanced only until it finishes.
    if (ViewAnimation* zoom = m_scene.GetCameraZoom(); zoom != nullptr && !zoom->IsFinished())
        zoom->Update();

    m_scene.UpdateCameraShake();
    m_scene.UpdateCameraMotion();
    m_scene.UpdateHudIndicatorHold();
    m_scene.UpdateDebugLines();
    m_scene.UpdateScene();
    m_scene.UpdateParticles(m_context.GetFrameDelta());
    m_scene.UpdateLeaves();
    m_scene.UpdateSceneBounds();

    UpdateErrorDialog();
    UpdateEndTurnButton();
    m_hud.Update(m_context);
}

void WorldViewFrame::UpdateVisualTiles()
{
    const MatchFacade* match = m_context.GetMatch();
    const MapGrid* grid = match != nullptr ? match->GetMapGrid() : nullptr;
    // With no match or no map grid, no tile visual is updated.
    if (grid == nullptr)
        return;
    for (uint32_t column = 0; column < grid->GetWidth(); ++column)
    {
        for (uint32_t row = 0; row < grid->GetHeight(); ++row)
        {
            const Tile* tile = grid->TileAtPosition(TilePosition{column, row});
            // Board positions without a visual are skipped.
            if (TileVisual* visual = m_scene.FindTileVisual(tile->GetPosition()))
                visual->Update();
        }
    }
}

void WorldViewFrame::UpdateTimeOfDay()
{
    const TimeOfDayLook& look = m_scene.GetTimeOfDayLook();
    ViewAnimation& day = m_scene.GetDayAnimation();
    // A locked time overrides the animation: the day animation is moved to the matching point,
    // e.g. a length of 100 and a locked time of 0.25 gives SetTime(25), and night lights are not
    // updated in this branch.
    if (look.IsTimeLocked())
    {
        m_timeOfDay = look.GetLockedTime();
        day.SetTime(day.GetLength() * m_timeOfDay);
        day.Update();
        return;
    }
    // The time before this frame's advance sets the look of this frame.
    m_timeOfDay = TimeOfDayAt(day.GetTime());
    day.Update();
    m_scene.UpdateNightLights();
}

void WorldViewFrame::UpdateLights()
{
    const TimeOfDayLook& look = m_scene.GetTimeOfDayLook();
    // Each DayLight index from 0 to kDayLightCount - 1 gets its colour and intensity from the look
    // at the current time of day.
    for (int light = 0; light < kDayLightCount; ++light)
    {
        Vector3 colour;
        float intensity = 0.0f;
        look.EvaluateLight(static_cast<DayLight>(light), m_timeOfDay, colour, intensity);
        m_scene.SetLight(static_cast<DayLight>(light), colour, intensity);
    }
}

void WorldViewFrame::UpdateErrorDialog()
{
    m_errorDialogTimer.Update();
    // The comparison is strict, so the dialog hides on the first frame after more than 5 s.
    // Stopping and zeroing the timer keeps it from hiding again until RestartErrorDialogTimer is
    // called.
    if (m_errorDialogTimer.GetElapsed() > kErrorDialogSeconds)
    {
        m_hud.HideErrorDialog();
        m_errorDialogTimer.SetElapsed(0.0f);
        m_errorDialogTimer.SetRunning(false);
    }
}

bool WorldViewFrame::ComputeEndTurnAvailability() const
{
    MatchFacade* match = m_context.GetMatch();
    const Player* player = match != nullptr ? match->GetPlayer(match->GetCurrentPlayer()) : nullptr;
    // With no match or no current player, the button is unavailable.
    if (player == nullptr)
        return false;
    // Both kinds of player also require the context's sub-state to be the playing one.
    const bool playing = m_context.GetSubState() == kSubStatePlaying;
    if (player->IsLocal())
        return m_sequencers.IsCurrentPlayerIdle() && match->IsEndTurnButtonEnabled() && playing;
    // A computer player's turn may be cut short from here only outside online
    // matches, where every peer runs that player itself.
    if (player->IsComputer())
        return m_context.GetGameMode() != kGameModeOnline && m_context.GetComputerPauses() &&
               match->IsEndTurnButtonEnabled() && playing;
    // A player that is neither local nor computer never gets the button.
    return false;
}

void WorldViewFrame::UpdateEndTurnButton()
{
    // A change is only stored; the button follows from the next frame on, and
    // is sent in every frame while the availability holds.
    const bool available = ComputeEndTurnAvailability();
    // Example: availability goes from false to true on frame N. Frame N only stores it, and frames
    // N+1 onward send "NotSet".
    if (available != m_lastEndTurnAvailable)
    {
        m_lastEndTurnAvailable = available;
        return;
    }
    // The end-turn button is never marked set, so an available one shows its
    // "NotSet" frame.
    m_hud.InvokeMovie(kEndTurnButtonMethod, available ? kButtonNotSet : kButtonUnavailable);
}
