#pragma once

#include "Core/PausableTimer.h"

class GameContext;
class MatchHud;
class PlayerSequencers;
class WorldViewScene;

// WorldViewFrame: the world view's step of one frame, which the play state
// runs once per frame through WorldView::Update. It advances the visual tiles,
// the intro camera, the bird, the time of day with its fog, clouds and lights,
// the camera, the scene, the particles and the leaves; hides the HUD's error
// dialog a little over 5 seconds after a notice; offers or withholds the HUD's
// end-turn button; and updates the HUD. The world view owns one and keeps the
// error-dialog timer and the end-turn availability here.
class WorldViewFrame
{
public:
    // The fog planes are the general rules' "fog_plane_top" and
    // "fog_plane_bottom"; every reference must outlive the frame step.
    WorldViewFrame(GameContext& context, WorldViewScene& scene, MatchHud& hud, PlayerSequencers& sequencers,
                   float fogPlaneTop, float fogPlaneBottom);

    WorldViewFrame(const WorldViewFrame&) = delete;
    WorldViewFrame& operator=(const WorldViewFrame&) = delete;

    void Update();

    // Restarts the error-dialog timer from 0; the world view calls it whenever
    // it shows the notice that a player left.
    void RestartErrorDialogTimer();

    // The time of day of the last Update, in [0, 1).
    float GetTimeOfDay() const { return m_timeOfDay; }
    // The end-turn availability computed by the last Update.
    bool GetLastEndTurnAvailability() const { return m_lastEndTurnAvailable; }

    // The time of day of a day animation at time seconds: the time in 24ths
    // truncated to a whole number, taken modulo 2400 (keeping its sign) and
    // divided by 2400, so it moves in steps of 1/2400 of the cycle.
    static float TimeOfDayAt(float dayAnimationTime);

    // The HUD method that sets the end-turn button's frame, and its labels.
    static constexpr const char* kEndTurnButtonMethod = "_root.generalMenu.btnEndTurn.gotoAndStop";
    static constexpr const char* kButtonUnavailable = "Unavailable";
    static constexpr const char* kButtonNotSet = "NotSet";
    // Seconds the error dialog stays after its timer was restarted.
    static constexpr float kErrorDialogSeconds = 5.0f;

private:
    void UpdateVisualTiles();
    void UpdateTimeOfDay();
    void UpdateLights();
    void UpdateErrorDialog();
    bool ComputeEndTurnAvailability() const;
    void UpdateEndTurnButton();

    GameContext& m_context;
    WorldViewScene& m_scene;
    MatchHud& m_hud;
    PlayerSequencers& m_sequencers;
    float m_fogPlaneTop;
    float m_fogPlaneBottom;
    float m_timeOfDay = 0.0f;
    PausableTimer m_errorDialogTimer;
    bool m_lastEndTurnAvailable = false;
};
