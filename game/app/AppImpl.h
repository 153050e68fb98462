#pragma once

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/Timer.h"
#include "Math/Colour.h"
#include "Math/ColourRgb.h"
#include "Rendering/DeviceListener.h"
#include "Rendering/RenderTarget.h"
#include "Resources/ResourceGroup.h"
#include "game/ai/PlannerBudget.h"
#include "game/ai/PlannerListener.h"
#include "game/app/AppFacade.h"
#include "game/app/AppState.h"
#include "game/app/BoundedWait.h"
#include "game/app/GameRoomSession.h"
#include "game/app/OnlineService.h"
#include "game/match/turns/RoomSettings.h"
#include "platform/os/Mutex.h"

#include <cstdint>

class AppInputController;
class AppSubsystems;
class GameContext;
class MenuManager;
class MovieScreen;
class ParticleRenderer;
class ProfileManager;
class QueueIndicator;
class UiManager;
class UiMovie;

// How long a start-up phase waits for what it needs before it gives up.
constexpr float kContentWaitSeconds = 120.0f;
constexpr float kStartupPhaseWaitSeconds = static_cast<float>(kStartupWaitSeconds);

// The application's implementation: the state machine with its start-up
// phases, the objects the application owns, and the hand-over of matches
// between the front end and the play state.
class AppImpl final : public PlannerListener, public DeviceListener, public MatchStartHandler
{
public:
    AppImpl(RenderDevice* device, SceneRenderer* sceneRenderer, const String& packageName, UiManager* ui,
            WindowSize windowSize, AppSubsystems& subsystems, AppFacade& facade);
    ~AppImpl() override;

    void Update();
    void Render();

    // Planner listener (called on the planning thread).
    int32_t OnCheck(AIPlanner& planner) override;
    // Device listener.
    void OnDeviceReset(RenderDevice* device) override;
    void OnDeviceResetDone(RenderDevice* device) override;
    void OnDeviceLost(RenderDevice* device) override;
    // Game-room session: an online match starts.
    void OnMatchStart(MatchStartInfo* info) override;
    // The store: the user accepted an invitation to a lobby.
    void OnLobbyJoinRequested(uint64_t lobby);

    void InstallMatch(OwnerPtr<GameContext> match);
    void StartLevel(uint32_t levelIndex);
    // In a match: the state that leaves it; in the front end: the page at once.
    void LeaveMatchOrSwitchPage(AppState leaveState, uint32_t page);
    void LeaveMatchToGameRoom(OwnerPtr<RoomSettings> room);
    void SetAntialiasing(uint32_t level);
    void DestroyProfileManager();

    // State.
    AppState GetAppState() const { return m_appState; }
    StartupPhase GetStartupPhase() const { return m_startupPhase; }
    bool IsFrameRendered() const { return m_frameRendered; }
    Colour GetClearColour() const { return m_clearColour; }
    void RequestExit() { m_exitRequested = true; }
    bool IsExitRequested() const { return m_exitRequested; }
    float GetFrameTime() const;
    bool IsContentLoaded() const { return m_contentLoaded; }
    uint32_t GetLogoFrame() const { return m_logoFrame; }

    // Members handed out through the facade.
    RenderDevice* m_device;
    SceneRenderer* m_sceneRenderer;
    UiManager* m_ui;
    OwnerPtr<OnlineService> m_onlineService;
    // What a match reaches before the online service exists.
    NullOnlineService m_noOnlineService;
    OwnerPtr<GameContext> m_playState;
    OwnerPtr<AppInputController> m_input;
    OwnerPtr<MenuManager> m_menu;
    OwnerPtr<ResourceGroup> m_resourceGroup;
    ColourRgb m_fogColour{0.0f, 0.0f, 0.0f};
    const CameraSettings* m_cameraSettings = nullptr;
    AIPlanner* m_planners[AppFacade::kPlannerCount] = {};
    Platform::Mutex m_aiMutex;
    // The computer turn's time limit and check count, shared with the planning thread.
    PlannerBudget m_aiBudget;
    bool m_remoteLogging = false;
    String m_remoteLogHost;
    uint32_t m_visualTheme = 0;
    bool m_voiceNoticeShown = false;
    bool m_cloudsEnabled = true;
    PendingJoin m_pendingJoin = PendingJoin::None;
    bool m_joinOnHold = false;
    uint64_t m_lobbyToJoin = 0;
    int32_t m_statsResult = 0;
    WindowSize m_windowSize;
    RenderTargetRef m_sceneTarget;

private:
    void StartContentLoad();
    void OnContentLoaded();
    void UpdateStartup(float dt);
    void ApplyStartupVolumes();
    bool PhaseTimedOut(float bound);
    void EnterPhase(StartupPhase phase);
    void ShowLogo();
    void UpdateLogo(float dt);
    bool SkipRequested() const;
    void StartIntro();
    void UpdateState(float dt);
    void LeaveToFrontEnd(uint32_t page);
    void TearDownMatch();
    // A join is pending and not on hold.
    bool IsJoinWaiting() const;
    void AfterTeardown();
    void HandlePendingJoin();
    void DrawLoadingMovie();
    void DrawContent();
    bool RenderGate();
    void CreateSceneTarget();
    void ReleaseSceneTarget();
    void OnStatsReceived(int32_t result);

    AppSubsystems& m_subsystems;
    AppFacade& m_facade;
    String m_packageName;
    bool m_contentLoaded = false;
    OwnerPtr<Timer> m_frameTimer;
    bool m_frameRendered = false;
    uint32_t m_levelIndex = 0;
    SharedPtr<UiMovie> m_loadingMovie;
    uint32_t m_antialiasing = 0;
    Colour m_clearColour{0.0f, 0.0f, 0.0f, 1.0f};
    OwnerPtr<ParticleRenderer> m_particleRenderer;
    OwnerPtr<GameRoomSession> m_gameRoomSession;
    OwnerPtr<QueueIndicator> m_queueIndicator;
    OwnerPtr<ProfileManager> m_profile;
    OwnerPtr<MovieScreen> m_intro;
    AppState m_appState = AppState::Startup;
    StartupPhase m_startupPhase = StartupPhase::WaitForContent;
    float m_phaseStart = 0.0f;
    float m_initialVolumeRatio = 1.0f;
    bool m_exitRequested = false;
    // The room a match returns to, kept from the match's exit to the game
    // room page that takes it.
    OwnerPtr<RoomSettings> m_returnRoom;
    OwnerPtr<MatchStartInfo> m_matchStart;
    bool m_matchInstalled = false;
    bool m_introSkipped = false;
    bool m_statsReceived = false;
    float m_logoTime = 0.0f;
    uint32_t m_logoFrame = 1;
    uint32_t m_introFramesDrawn = 0;
    float m_lastGatedFrame = -1.0f;
    // Cleared when the application goes; the store's completion checks it.
    SharedPtr<bool> m_alive;
};
