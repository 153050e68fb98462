#pragma once

#include "Core/OwnerPtr.h"
#include "Core/RefPtr.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/Timer.h"
#include "Math/Colour.h"
#include "Math/ColourRgb.h"
#include "Rendering/DeviceListener.h"
#include "game/app/AppFacade.h"
#include "game/app/AppState.h"
#include "game/app/planning/AppPlanners.h"
#include "game/app/startup/StartupContent.h"
#include "game/app/startup/WorldResources.h"
#include "game/app/system/SceneTarget.h"
#include "game/match/turns/RoomSettings.h"
#include "game/online/GameRoomSession.h"
#include "game/online/OnlineService.h"
#include "game/online/service/OfflineOnlineService.h"

#include <cstdint>

class AppInputController;
class AppSubsystems;
class GameContext;
class MenuManager;
class MovieScreen;
class ParticleRendererInterface;
class ProfileManager;
class QueueIndicator;
class StartupPhases;
class UiManager;
class UiMovie;

// The application's implementation: the state machine (driving the start-up
// phases while it starts), the objects the application owns, and the
// hand-over of matches between the front end and the play state.
class AppImpl final : public DeviceListener, public MatchStartHandler
{
public:
    AppImpl(RenderDevice* device, SceneRenderer* sceneRenderer, const String& packageName, UiManager* ui,
            WindowSize windowSize, AppSubsystems& subsystems, AppFacade& facade);
    ~AppImpl() override;

    void Update();
    void Render();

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
    // Ends the match in play, if any, for the program's exit.
    void EndMatchForExit() { TearDownMatch(); }

    // State.
    AppState GetAppState() const { return m_appState; }
    StartupPhase GetStartupPhase() const;
    // The start-up phases; they stay after start-up with what they received.
    const StartupPhases& GetStartupPhases() const { return *m_startup; }
    bool IsFrameRendered() const { return m_frameRendered; }
    Colour GetClearColour() const { return m_clearColour; }
    void RequestExit() { m_exitRequested = true; }
    bool IsExitRequested() const { return m_exitRequested; }
    float GetFrameTime() const;
    bool IsContentLoaded() const;
    int32_t GetStatsResult() const;
    WindowSize GetWindowSize() const { return m_windowSize; }

    // The objects the application was given or owns.
    RenderDevice* GetDevice() const { return m_device; }
    SceneRenderer* GetSceneRenderer() const { return m_sceneRenderer; }
    UiManager* GetUiManager() const { return m_ui; }
    OnlineService* GetOnlineService() const { return m_onlineService.Get(); }
    // Queue matchmaking's session once the content has loaded; null before.
    GameRoomSession* GetGameRoomSession() const { return m_gameRoomSession.Get(); }
    // The online service once the content has loaded; before that, one that
    // sends nothing and reports no room.
    MatchOnline& GetMatchOnline();
    AppInputController* GetInputController() const { return m_input.Get(); }
    MenuManager* GetMenuManager() const { return m_menu.Get(); }
    GameContext* GetPlayState() const { return m_playState.Get(); }
    const ResourceGroup* GetResourceGroup() const { return m_world.GetGroup(); }
    const CameraSettings* GetCameraSettings() const { return m_world.GetCameraSettings(); }
    const RenderTargetRef& GetSceneTarget() const { return m_sceneTarget.Get(); }
    // What the content loading made; empty (null) before.
    const RefPtr<ResourceHandle>& GetScene() const { return m_world.GetScene(); }
    PostEffectChain* GetPostEffects() const { return m_world.GetPostEffects(); }
    const GeometryRef& GetArrowGeometry() const { return m_world.GetArrowGeometry(); }
    const MaterialResource& GetArrowMaterial() const { return m_world.GetArrowMaterial(); }
    const MaterialResource& GetRedArrowMaterial() const { return m_world.GetRedArrowMaterial(); }

    // The match's fog colour, which also clears the frame in a match.
    void SetFogColour(const ColourRgb& colour) { m_fogColour = colour; }
    ColourRgb GetFogColour() const { return m_fogColour; }

    // The computer players' planners and their budget.
    AIPlanner* const* GetPlanners() const { return m_planners.Get(); }
    Platform::Mutex& GetAiMutex() { return m_planners.GetMutex(); }
    void SetAiTimeLimit(float seconds) { m_planners.SetTimeLimit(seconds); }
    // Each keeps the other half of the budget.
    void SetAiTickMode(bool on) { m_planners.SetTickMode(on); }
    void SetAiTicks(int32_t ticks) { m_planners.SetTicks(ticks); }
    int32_t GetAiTicks() const { return m_planners.GetTicks(); }

    // Options the developer menu and the front end set.
    bool IsRemoteLoggingEnabled() const { return m_remoteLogging; }
    void SetRemoteLoggingEnabled(bool enabled) { m_remoteLogging = enabled; }
    const String& GetRemoteLogHost() const { return m_remoteLogHost; }
    void SetRemoteLogHost(const String& host) { m_remoteLogHost = host; }
    uint32_t GetVisualTheme() const { return m_visualTheme; }
    void SetVisualTheme(uint32_t theme) { m_visualTheme = theme; }
    bool AreCloudsEnabled() const { return m_cloudsEnabled; }
    bool IsVoiceNoticeShown() const { return m_voiceNoticeShown; }
    void SetVoiceNoticeShown(bool shown) { m_voiceNoticeShown = shown; }

    // A join the application acts on when it can (see PendingJoin).
    void SetPendingJoin(PendingJoin kind) { m_pendingJoin = kind; }
    PendingJoin GetPendingJoin() const { return m_pendingJoin; }
    // While on hold a pending join waits; a match sets it for steps that must
    // not be interrupted.
    void SetJoinOnHold(bool hold) { m_joinOnHold = hold; }
    void SetLobbyToJoin(uint64_t lobby) { m_lobbyToJoin = lobby; }
    uint64_t GetLobbyToJoin() const { return m_lobbyToJoin; }

private:
    // Hands the content load's end to the application; the load holds it
    // weakly, so a load that ends after the application went tells no one.
    class ContentLoadedListener;

    void StartContentLoad();
    void OnContentLoaded();
    void OnContentProgress();
    // Turns the loaded package into the application's long-lived objects.
    void ProcessContent();
    void CreateParticleRenderer();
    bool SkipRequested() const;
    void StartIntro();
    void UpdateState(float dt);
    void LeaveToFrontEnd(uint32_t page);
    // Places the 3D listener at the running match's camera, so positional
    // sounds are heard from where the player looks.
    void HearMatchFromCamera();
    void TearDownMatch();
    // A join is pending and not on hold.
    bool IsJoinWaiting() const;
    void AfterTeardown();
    void HandlePendingJoin();
    void DrawLoadingMovie();
    void DrawContent();
    bool RenderGate();
    friend class AppStatsRequest;
    void OnStatsReceived(int32_t result);

    RenderDevice* m_device;
    SceneRenderer* m_sceneRenderer;
    UiManager* m_ui;
    OwnerPtr<OnlineService> m_onlineService;
    // What a match reaches before the online service exists.
    OfflineOnlineService m_noOnlineService;
    OwnerPtr<GameContext> m_playState;
    OwnerPtr<AppInputController> m_input;
    OwnerPtr<MenuManager> m_menu;
    // The content's root group and what is made from it when it is in.
    WorldResources m_world;
    ColourRgb m_fogColour{0.0f, 0.0f, 0.0f};
    AppPlanners m_planners;
    bool m_remoteLogging = false;
    String m_remoteLogHost;
    uint32_t m_visualTheme = 0;
    bool m_voiceNoticeShown = false;
    bool m_cloudsEnabled = true;
    PendingJoin m_pendingJoin = PendingJoin::None;
    bool m_joinOnHold = false;
    uint64_t m_lobbyToJoin = 0;
    WindowSize m_windowSize;
    SceneTarget m_sceneTarget;

    AppSubsystems& m_subsystems;
    AppFacade& m_facade;
    String m_packageName;
    OwnerPtr<Timer> m_frameTimer;
    bool m_frameRendered = false;
    uint32_t m_levelIndex = 0;
    SharedPtr<UiMovie> m_loadingMovie;
    Colour m_clearColour{0.0f, 0.0f, 0.0f, 1.0f};
    OwnerPtr<ParticleRendererInterface> m_particleRenderer;
    OwnerPtr<GameRoomSession> m_gameRoomSession;
    OwnerPtr<QueueIndicator> m_queueIndicator;
    OwnerPtr<ProfileManager> m_profile;
    OwnerPtr<MovieScreen> m_intro;
    // Start-up's waits and what they received; kept after start-up.
    OwnerPtr<StartupPhases> m_startup;
    AppState m_appState = AppState::Startup;
    bool m_exitRequested = false;
    // The room a match returns to, kept from the match's exit to the game
    // room page that takes it.
    OwnerPtr<RoomSettings> m_returnRoom;
    OwnerPtr<MatchStartInfo> m_matchStart;
    bool m_matchInstalled = false;
    bool m_introSkipped = false;
    uint32_t m_introFramesDrawn = 0;
    SharedPtr<ContentLoadListener> m_contentLoadListener;
    // Cleared when the application goes; the store's completion checks it.
    SharedPtr<bool> m_alive;
};
