/*
 * Runs the application's state machine and owns the objects it drives. The constructor makes the
 * frame timer, the loading movie, the start-up phases, input, menus and planners, and starts the
 * content load. The load's listener later calls ProcessContent, which makes the online service,
 * the game-room session, the queue indicator and the scene resources. Update advances start-up
 * until it reports done and then opens the intro; from there UpdateState moves between the front
 * end and matches through AppState, and the calls that request a change mostly set a state or flag
 * that the next update acts on. Render draws the loading movie, the intro, or the match with its
 * HUD, then the menus, between BeginScene and EndScene. The device callbacks release and recreate
 * the scene target and refit the UI to the back buffer.
 */
#include "game/app/AppImpl.h"

#include "Core/Format.h"
#include "Core/Random.h"
#include "Core/StringId.h"
#include "DebugText/DebugText.h"
#include "Particles/ParticleRendererInterface.h"
#include "Rendering/FramePassScope.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/Renderer/SceneRenderer.h"
#include "game/app/AppSubsystems.h"
#include "game/app/MatchFactory.h"
#include "game/app/StartupPhases.h"
#include "game/app/input/AppInputController.h"
#include "game/app/startup/StartupContent.h"
#include "game/app/system/PlatformServices.h"
#include "game/audio/AppAudio.h"
#include "game/match/rules/GeneralProperties.h"
#include "game/match/turns/GameContext.h"
#include "game/online/OnlineService.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/ProfileManager.h"
#include "game/ui/Hud.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MovieScreen.h"
#include "game/ui/QueueIndicator.h"
#include "game/ui/UiManager.h"
#include "game/worldview/ArrowResources.h"
#include "game/worldview/view/WorldViewAccess.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/os/CrtRandom.h"
#include "platform/store/Store.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace
{

// When a match is installed, the menu's music fades out over this many seconds.
constexpr float kMenuMusicFadeSeconds = 0.3f;

// Input actions.
constexpr uint32_t kActionConfirm = 0;
constexpr uint32_t kActionSkip = 33;

// Where the remote world-state viewer listens unless the developer menu says
// otherwise (a private-network address; the log itself is off by default).
constexpr const char* kDefaultRemoteLogHost = "192.168.1.100";

// Start-up steps and match changes are written to stderr with a fixed prefix.
void Log(const char* text)
{
    std::fprintf(stderr, "Vantorr: %s\n", text);
}

// The facade hands out GetPlanners as an array of kPlannerCount pointers, so the planner set must
// hold exactly that many.
static_assert(AppPlanners::kCount == AppFacade::kPlannerCount, "one planner per player slot");

} // namespace

// Hands the start-up stats answer to the application while it lives.
class AppStatsRequest final : public AchievementStatsCompletion
{
public:
    // The request may outlive the application, so it shares the application's alive flag and holds
    // the application only by reference.
    AppStatsRequest(AppImpl& app, const SharedPtr<bool>& alive) : m_app(app), m_alive(alive) {}
    void OnAchievementStats(int32_t code) override
    {
        // The destructor clears this flag before it releases anything else, so an answer that
        // arrives later never reaches the destroyed application.
        if (*m_alive)
            m_app.OnStatsReceived(code);
    }

private:
    AppImpl& m_app;
    SharedPtr<bool> m_alive;
};

// The content loader calls this with the load's progress and with the load's end.
class AppImpl::ContentLoadedListener final : public ContentLoadListener
{
public:
    explicit ContentLoadedListener(AppImpl& app) : m_app(app) {}
    void OnContentLoaded() override { m_app.OnContentLoaded(); }
    void OnContentProgress() override { m_app.OnContentProgress(); }

private:
    AppImpl& m_app;
};

AppImpl::AppImpl(RenderDevice* device, SceneRenderer* sceneRenderer, const String& packageName, UiManager* ui,
                 WindowSize windowSize, AppSubsystems& subsystems, AppFacade& facade)
    : DeviceListener(device), m_device(device), m_sceneRenderer(sceneRenderer), m_ui(ui), m_world(device),
      m_remoteLogHost(kDefaultRemoteLogHost), m_windowSize(windowSize),
      m_sceneTarget(device, windowSize.width, windowSize.height), m_subsystems(subsystems), m_facade(facade),
      m_packageName(packageName), m_alive(new bool(true))
{
    // The target was sized to the window in the initializer list; OnDeviceLost releases it and
    // OnDeviceReset makes it again.
    m_sceneTarget.Create();
    m_frameTimer = CreateTimer(true);
    m_frameTimer->SetRunning(true);

    // Builds the path from a folder and a file that are both named loadingScreen, joined by the
    // platform's separator.
    String separator;
    MakePathSeparator(separator);
    Format loadingPath("loadingScreen{0}loadingScreen");
    loadingPath << separator;
    m_loadingMovie = m_ui->LoadMovie(loadingPath.CStr(), false);
    // StartupPhases keeps references to the audio, the UI, the loading movie and the frame timer,
    // so all four are made before it.
    m_startup = OwnerPtr<StartupPhases>(
        new StartupPhases(m_subsystems.GetAudio(), *m_ui, *m_loadingMovie, *m_frameTimer));

    // Input is sized to the device's current target, or to the back buffer when no target is
    // current. With no device or no target it falls back to the window size; for example, a
    // 1280x720 window with a 1920x1080 back buffer gives input 1920x1080.
    uint32_t width = windowSize.width;
    uint32_t height = windowSize.height;
    if (m_device != nullptr)
    {
        RenderTarget* target =
            m_device->HasCurrentTarget() ? m_device->GetCurrentTarget() : m_device->GetBackBufferTarget();
        if (target != nullptr)
        {
            width = target->GetWidth();
            height = target->GetHeight();
        }
    }
    m_input = OwnerPtr<AppInputController>(new AppInputController(width, height));
    // The HUD reads input through this pointer; the destructor clears it before m_input goes.
    if (Hud* hud = m_ui->GetHud())
        hud->SetInput(m_input.Get());
    m_intro = m_subsystems.CreateIntroPlayer(*m_ui);

    // This call only starts the load. Everything ProcessContent makes stays null until the
    // listener fires, which is why UpdateState and DrawContent check those members for null.
    StartContentLoad();
    m_menu = m_subsystems.CreateMenuManager(m_facade, *m_ui, *m_input, m_device);
    m_planners.Create();
    // Seeded from the wall clock here; HandlePendingJoin reseeds with the shared seed when an
    // online match starts.
    Platform::SeedRand(static_cast<uint32_t>(std::time(nullptr)));

    // The stats request answers 0 received, 1 no user, 2 failed or timed out.
    if (Platform::Store* store = GetStore())
        CreateAchievementManager(*store);
    // The answer reaches StartupPhases through OnStatsReceived, and only while m_alive is still
    // true.
    RequestAchievementStats(SharedPtr<AchievementStatsCompletion>(new AppStatsRequest(*this, m_alive)));
}

AppImpl::~AppImpl()
{
    *m_alive = false;
    DestroyAchievementManager();
    // Only the loader's weak pointer remains after this, so a load still running finds no
    // listener.
    m_contentLoadListener.Release();
    m_queueIndicator.Reset();
    m_gameRoomSession.Reset();
    m_subsystems.GetAudio().UnloadBanks();
    RemoveArrowMaterials();
    m_playState.Reset();
    m_sceneTarget.Release();

    m_matchStart.Reset();
    m_intro.Reset();
    m_world.ReleasePostEffects();
    m_particleRenderer.Reset();
    m_world.ReleaseArrowResources();
    m_menu.Reset();
    // Cleared before m_input is reset, so the HUD never keeps a pointer to freed input.
    if (Hud* hud = m_ui->GetHud())
        hud->SetInput(nullptr);
    m_input.Reset();
    m_planners.Destroy();
    m_world.ReleaseGroupAndScene();
    m_startup.Reset();
    m_loadingMovie.Release();
    m_onlineService.Reset();
}

// ---------------------------------------------------------------------------
// Content

void AppImpl::StartContentLoad()
{
    // The group is owned by m_world; the loader fills it, and ProcessContent reads it back through
    // m_world.GetGroup().
    ResourceGroup* group = m_world.CreateGroup();
    // This member is the listener's only strong owner, because the loader receives just a weak
    // pointer to it.
    m_contentLoadListener = SharedPtr<ContentLoadListener>(new ContentLoadedListener(*this));
    m_subsystems.GetContent().StartLoad(group, m_packageName, m_device,
                                        WeakPtr<ContentLoadListener>(m_contentLoadListener));
}

void AppImpl::OnContentLoaded()
{
    ProcessContent();
    // Only now may start-up leave its first phase: every step above has run.
    m_startup->OnContentLoaded(GeneralProperties::GetInitialVolumeSettingRatio());
    Log("content loaded");
}

void AppImpl::OnContentProgress()
{
    m_startup->OnContentProgress();
}

void AppImpl::ProcessContent()
{
    if (m_device != nullptr && m_device->GetGpuDevice() != nullptr)
        m_device->GetGpuDevice()->EvictManagedResources();
    StartupContent& content = m_subsystems.GetContent();
    content.LoadGameRules(m_world.GetGroup());
    CreateParticleRenderer();
    m_world.LoadCameraSettings();
    // The fog colour is kept here as well, because Render uses it as the clear colour during a
    // match.
    m_fogColour = GeneralProperties::GetFogColour();
    m_world.SetUpFogAndShadows(m_sceneRenderer, m_fogColour);
    m_world.CreatePostEffects();
    m_ui->LoadTextTables(m_world.GetGroup());
    // Order matters here: the game-room session needs the online service, and the queue indicator
    // needs the session.
    m_onlineService = m_subsystems.CreateOnlineService();
    m_gameRoomSession = m_subsystems.CreateGameRoomSession(*m_onlineService, *this);
    // When there is no device, the indicator receives a null window.
    m_queueIndicator = m_subsystems.CreateQueueIndicator(
        *m_ui, *m_input, m_device != nullptr ? m_device->GetWindow() : nullptr, m_device, *m_gameRoomSession);
    m_world.CreateGameScene();
    m_subsystems.GetAudio().LoadProperties(m_world.GetGroup());
    content.RegisterEventProperties();
    m_world.CreateArrowResources();
    m_world.CreateCollisionShapes();
    content.RegisterPlayerProgressProperties();
    content.RegisterGameSettingsProperties();
}

void AppImpl::CreateParticleRenderer()
{
    m_particleRenderer =
        m_subsystems.CreateParticleRenderer(m_device, m_world.FindOrCreateParticleGeometry());
}

// ---------------------------------------------------------------------------
// Update

float AppImpl::GetFrameTime() const
{
    // For example, a 3.5 s stall gives a delta of 1 and a negative delta gives 0, so one frame
    // never moves the game by more than a second.
    return std::clamp(m_frameTimer->GetDelta(), 0.0f, 1.0f);
}

void AppImpl::Update()
{
    const float dt = GetFrameTime();
    m_input->Update(dt);
    // Reset at the start of every update, so a block lasts only for the frame that sets it.
    m_input->SetMouseBlocked(false);
    if (AchievementManager* achievements = GetAchievementManager())
        achievements->UpdateTimeouts();
    // While starting, only the start-up phases run; the online objects, the menus and audio are
    // not updated until start-up ends.
    if (m_appState == AppState::Startup)
    {
        // Returns true once start-up is done. Because StartIntro then leaves Startup, the profile
        // manager is made and the intro opened just once.
        if (m_startup->Update(dt, *m_menu, SkipRequested()))
        {
            m_profile = m_subsystems.CreateProfileManager(*m_ui, *m_menu);
            StartIntro();
        }
    }
    else
        UpdateState(dt);
    // The timer advances once per update, at its end, so the next update's delta covers a whole
    // frame.
    m_frameTimer->Update();
}

bool AppImpl::SkipRequested() const
{
    return m_input->IsActionReleased(AppInputController::kActionMouseLeft) ||
           m_input->IsActionPressed(kActionConfirm) || m_input->IsActionPressed(kActionSkip);
}

void AppImpl::StartIntro()
{
    // Reset so that the intro's first drawn frame still shows the loading movie (see Render).
    m_introFramesDrawn = 0;
    m_appState = AppState::Intro;
    m_intro->Open("rir_intro_movie", GetLanguageId());
    m_intro->Play();
    m_intro->Update(0.0f);
    Log("intro");
}

void AppImpl::UpdateState(float dt)
{
    // These objects are made by ProcessContent and stay null until the content is in.
    if (m_onlineService)
        m_onlineService->Update(dt);
    if (m_gameRoomSession)
        m_gameRoomSession->Update(dt);
    if (m_queueIndicator)
        m_queueIndicator->Update(dt);
    if (m_profile)
        m_profile->UpdateSavingIndicator();

    // InstallMatch only sets this flag. The switch to InMatch happens here, before the switch
    // below, so a new match gets its first update in this same call.
    if (m_matchInstalled)
    {
        m_menu->Deactivate();
        m_appState = AppState::InMatch;
        m_matchInstalled = false;
        // One board shows while a match runs; more would be a match left behind.
        Log((Format("match started; boards shown: {0}") << m_subsystems.GetWorldViews().CountLiveViews())
                .CStr());
    }

    switch (m_appState)
    {
    case AppState::InMatch:
        if (m_playState)
        {
            m_playState->Update();
            HearMatchFromCamera();
            // Asked after the update: the match may have put the join on hold
            // for a step that must not be interrupted.
            if (IsJoinWaiting())
                m_playState->LeaveMatch();
        }
        break;
    case AppState::LeaveToMainMenu:
        // Each leave state is handled within a single update: the match is torn down and the menu
        // is shown on the state's page.
        LeaveToFrontEnd(kPageMainMenu);
        break;
    case AppState::LeaveToCampaign:
        LeaveToFrontEnd(kPageCampaign);
        break;
    case AppState::LeaveToTutorialMenu:
        LeaveToFrontEnd(kPageTutorialMenu);
        break;
    case AppState::LeaveToCredits:
        LeaveToFrontEnd(kPageCredits);
        break;
    case AppState::ReplaceLevel:
    {
        // The old match goes before the new one is built, so two matches never exist together.
        TearDownMatch();
        OwnerPtr<GameContext> match = m_subsystems.GetMatches().CreateLevelMatch(m_facade, m_levelIndex);
        if (match)
            InstallMatch(static_cast<OwnerPtr<GameContext>&&>(match));
        else
        {
            // A level that cannot be built must not leave the game without a
            // match and without a front end: back to the main menu.
            Log("the level could not be started; back to the main menu");
            LeaveToFrontEnd(kPageMainMenu);
        }
        break;
    }
    case AppState::FrontEnd:
        if (IsJoinWaiting())
            HandlePendingJoin();
        break;
    case AppState::LeaveToGameRoom:
    {
        // Read before TearDownMatch destroys the play state; with no match, both values are 0. For
        // example, a host in local slot 2 gives first 2 and second 1.
        const uint32_t first = m_playState ? m_playState->GetLocalSlot() : 0;
        const uint32_t second = m_playState && m_playState->IsRoomHost() ? 1 : 0;
        TearDownMatch();
        m_menu->RegisterReturnRoomPage(m_facade, static_cast<OwnerPtr<RoomSettings>&&>(m_returnRoom), first,
                                       second);
        AfterTeardown();
        m_menu->Activate();
        m_menu->SwitchPage(kPageGameRoom);
        m_menu->PlayMusic();
        break;
    }
    case AppState::Intro:
        m_intro->Update(dt);
        // A skip seen in this update sets the flag only after this check, so the intro closes on
        // the next update; until then DrawContent stops drawing it.
        if (!m_intro->IsPlaying() || m_introSkipped)
        {
            m_intro->Close();
            // Pages are created once, when the intro ends.
            m_menu->CreatePages();
            m_appState = AppState::FrontEnd;
            m_menu->Activate();
            m_menu->PlayMusic();
            Log("front end");
        }
        if (SkipRequested())
            m_introSkipped = true;
        break;
    case AppState::Startup:
        break;
    }

    // Runs after the switch, so a menu activated above is updated in the same frame.
    if (m_menu->IsActive())
        m_menu->Update(dt);
    m_subsystems.GetAudio().Update(dt);
}

void AppImpl::HearMatchFromCamera()
{
    CameraPose pose;
    // The listener moves only when the world views report a camera pose for the match.
    if (m_subsystems.GetWorldViews().GetCameraPose(*m_playState, pose))
        m_subsystems.GetAudio().UpdateListener(pose.position, pose.forward, pose.up);
}

void AppImpl::LeaveToFrontEnd(uint32_t page)
{
    TearDownMatch();
    AfterTeardown();
    m_menu->Activate();
    m_menu->SwitchPage(page);
    m_menu->PlayMusic();
}

void AppImpl::TearDownMatch()
{
    // With no match there is nothing to do, so a second call, such as EndMatchForExit after a
    // leave, has no effect.
    if (!m_playState)
        return;
    // The match's world views are unloaded while the play state still exists, because Unload takes
    // it as an argument.
    m_subsystems.GetWorldViews().Unload(*m_playState);
    m_playState.Reset();
    // None shows once a match has gone; one would be a board left behind.
    Log((Format("match ended; boards shown: {0}") << m_subsystems.GetWorldViews().CountLiveViews()).CStr());
}

bool AppImpl::IsJoinWaiting() const
{
    // For example, a pending Lobby join with the hold set gives false; it gives true once the
    // match clears the hold.
    return m_pendingJoin != PendingJoin::None && !m_joinOnHold;
}

void AppImpl::AfterTeardown()
{
    if (IsJoinWaiting())
        HandlePendingJoin();
    else
        m_appState = AppState::FrontEnd;
}

void AppImpl::HandlePendingJoin()
{
    // The state is set to FrontEnd first. A match built below only sets m_matchInstalled, and the
    // next update moves to InMatch.
    m_appState = AppState::FrontEnd;
    if (m_pendingJoin == PendingJoin::Lobby)
        m_menu->SwitchPage(kPageAcceptInvite);
    else if (m_pendingJoin == PendingJoin::OnlineMatch && m_matchStart)
    {
        if (m_menu->IsActive())
        {
            m_menu->HideLargeDialog();
            m_menu->SwitchPage(kPageEmptyUnderPopups);
        }
        // OnMatchStart paused the online updates while the join waited; they resume here.
        if (m_onlineService)
            m_onlineService->SetUpdateEnabled(true);
        // Every peer draws the theme and the start time from the shared seed,
        // in this order, before anything else draws.
        Platform::SeedRand(m_matchStart->seed);
        GameModeRecord mode;
        mode.gameMode = kGameModeOnline;
        mode.visualTheme = static_cast<uint32_t>(RandomInt(0, 2));
        mode.dayNightCycleOffset = RandomFloat(0.0f, m_subsystems.GetMatches().GetDayNightCycleDuration());
        // The same line as a game room's own start, for those who follow the log.
        if (m_matchStart->room)
            std::fprintf(stderr, "menu: the match starts on map %d with %u players\n",
                         m_matchStart->room->mapId, m_matchStart->room->CountUsedSlots());
        OwnerPtr<GameContext> match =
            m_subsystems.GetMatches().CreateRoomMatch(m_facade, *m_matchStart, mode);
        // If the match cannot be built, the join is still cleared and the front end stays.
        if (match)
            InstallMatch(static_cast<OwnerPtr<GameContext>&&>(match));
    }
    // Cleared on every path, so each pending join is acted on once.
    m_pendingJoin = PendingJoin::None;
}

void AppImpl::InstallMatch(OwnerPtr<GameContext> match)
{
    m_playState = static_cast<OwnerPtr<GameContext>&&>(match);
    m_menu->StopMusic(kMenuMusicFadeSeconds);
    // The switch to InMatch waits for the next UpdateState.
    m_matchInstalled = true;
}

void AppImpl::StartLevel(uint32_t levelIndex)
{
    // In a match the build is put off to the next update, which first tears the running match
    // down. In the front end the match is built at once, and in any other state the call does
    // nothing.
    if (m_appState == AppState::InMatch)
    {
        m_levelIndex = levelIndex;
        m_appState = AppState::ReplaceLevel;
    }
    else if (m_appState == AppState::FrontEnd)
    {
        OwnerPtr<GameContext> match = m_subsystems.GetMatches().CreateLevelMatch(m_facade, levelIndex);
        if (match)
            InstallMatch(static_cast<OwnerPtr<GameContext>&&>(match));
    }
}

void AppImpl::LeaveMatchOrSwitchPage(AppState leaveState, uint32_t page)
{
    // In any other state the call is ignored.
    if (m_appState == AppState::InMatch)
        m_appState = leaveState;
    else if (m_appState == AppState::FrontEnd)
        m_menu->SwitchPage(page);
}

void AppImpl::LeaveMatchToGameRoom(OwnerPtr<RoomSettings> room)
{
    // Held until the LeaveToGameRoom update hands it to the game-room page.
    m_returnRoom = static_cast<OwnerPtr<RoomSettings>&&>(room);
    m_appState = AppState::LeaveToGameRoom;
}

void AppImpl::OnMatchStart(MatchStartInfo* info)
{
    // Online updates stay paused until HandlePendingJoin builds the match; m_matchStart takes
    // ownership of info and replaces any earlier one.
    if (m_onlineService)
        m_onlineService->SetUpdateEnabled(false);
    m_matchStart.Reset(info);
    m_pendingJoin = PendingJoin::OnlineMatch;
}

void AppImpl::OnLobbyJoinRequested(uint64_t lobby)
{
    // A later call replaces any pending join, including an online match start that has not been
    // acted on yet.
    m_lobbyToJoin = lobby;
    m_pendingJoin = PendingJoin::Lobby;
}

void AppImpl::OnStatsReceived(int32_t result)
{
    m_startup->OnStatsReceived(result);
}

StartupPhase AppImpl::GetStartupPhase() const
{
    return m_startup->GetPhase();
}

bool AppImpl::IsContentLoaded() const
{
    return m_startup->IsContentLoaded();
}

int32_t AppImpl::GetStatsResult() const
{
    return m_startup->GetStatsResult();
}

MatchOnline& AppImpl::GetMatchOnline()
{
    // m_onlineService stays null until ProcessContent has run.
    if (m_onlineService)
        return *m_onlineService;
    return m_noOnlineService;
}

void AppImpl::DestroyProfileManager()
{
    m_profile.Reset();
}

// ---------------------------------------------------------------------------
// Rendering

bool AppImpl::RenderGate()
{
    // Start-up draws at most 30 frames a second; past it every frame is drawn.
    return m_appState != AppState::Startup || m_startup->IsFrameDue();
}

void AppImpl::Render()
{
    // Recorded so the caller can see whether this call drew anything; when it is false, not even
    // BeginScene runs.
    m_frameRendered = RenderGate();
    if (!m_frameRendered)
        return;
    if (m_device != nullptr)
        m_device->BeginScene();
    switch (m_appState)
    {
    case AppState::Startup:
        // The frame timer is advanced by Update alone: advancing it here too
        // would hand the next update only the time since this render, and
        // the logo would run slower the more frames are drawn.
        DrawLoadingMovie();
        break;
    case AppState::FrontEnd:
    case AppState::Intro:
        // After StartIntro, the first drawn frame still shows the loading movie and later frames
        // draw the content; by the time the front end is reached the counter is already 1.
        if (m_introFramesDrawn == 0)
        {
            ++m_introFramesDrawn;
            DrawLoadingMovie();
        }
        else
            DrawContent();
        break;
    default:
        // Only matches and the states that leave them take the fog colour, with alpha 1. Other
        // states keep the last clear colour.
        m_clearColour = Colour{m_fogColour.r, m_fogColour.g, m_fogColour.b, 1.0f};
        DrawContent();
        break;
    }
    // The developer page and the debug lines queue their text while the
    // frame is drawn; it goes on screen last, over the HUD and the menus.
    FlushDebugText();
    if (m_device != nullptr)
        m_device->EndScene();
}

void AppImpl::DrawLoadingMovie()
{
    // The device state is captured around the movie's drawing and restored afterwards, so the
    // movie leaves that state as it found it.
    StateSnapshot* snapshot = m_device != nullptr ? m_device->CaptureStateSnapshot() : nullptr;
    m_loadingMovie->Display();
    if (snapshot != nullptr)
    {
        m_device->ApplyStateSnapshot(snapshot);
        m_device->DeleteStateSnapshot(snapshot);
    }
}

void AppImpl::DrawContent()
{
    switch (m_appState)
    {
    // The leave and replace states keep drawing the match until the next update tears it down.
    case AppState::InMatch:
    case AppState::LeaveToMainMenu:
    case AppState::ReplaceLevel:
    case AppState::LeaveToGameRoom:
    case AppState::LeaveToCampaign:
    case AppState::LeaveToTutorialMenu:
    case AppState::LeaveToCredits:
        if (m_playState)
        {
            m_subsystems.GetWorldViews().Draw(*m_playState, m_sceneRenderer, m_particleRenderer.Get(),
                                              m_device);
            // The HUD over the scene, as the world view's draw ends.
            FramePassScope timed(m_device, FramePass::Hud);
            if (Hud* hud = m_ui->GetHud())
                hud->Draw(*m_playState, m_playState->GetFrameDelta());
        }
        break;
    case AppState::Intro:
        // A skipped intro is not drawn while it waits for the next update to close it.
        if (!m_introSkipped)
            m_intro->Draw(m_device);
        break;
    default:
        break;
    }
    if (m_menu->IsActive())
    {
        FramePassScope timed(m_device, FramePass::Menu);
        m_menu->Render(m_sceneRenderer, m_device);
    }
    // Drawn last, over the menus.
    if (m_queueIndicator)
        m_queueIndicator->Render();
}

// ---------------------------------------------------------------------------
// Device

void AppImpl::SetAntialiasing(uint32_t level)
{
    m_sceneTarget.SetAntialiasing(level);
}

void AppImpl::OnDeviceReset(RenderDevice*)
{
    // Paired with OnDeviceLost: the scene target is released while the device is lost and made
    // again on reset.
    m_sceneTarget.Create();
}

void AppImpl::OnDeviceLost(RenderDevice*)
{
    m_sceneTarget.Release();
}

// Refits the UI viewports, input and the match camera to the back buffer's new size, then presents
// one cleared frame. For example, a 1920x1080 back buffer gives the HUD the area {0, 0, 1920,
// 1080} and the camera an aspect of about 1.78.
void AppImpl::OnDeviceResetDone(RenderDevice* device)
{
    RenderTarget* backBuffer = device->GetBackBufferTarget();
    // Without a back buffer nothing is refitted and nothing is presented.
    if (backBuffer == nullptr)
        return;
    const uint32_t width = backBuffer->GetWidth();
    const uint32_t height = backBuffer->GetHeight();
    UiViewport viewport;
    viewport.bufferWidth = width;
    viewport.bufferHeight = height;
    viewport.width = width;
    viewport.height = height;
    if (m_loadingMovie)
        m_loadingMovie->SetViewport(viewport);
    if (UiMovie* menuMovie = m_menu->GetMovie())
    {
        menuMovie->SetViewport(viewport);
        m_menu->RefreshLayout();
    }
    if (UiMovie* hud = m_ui->GetHudMovie())
    {
        hud->SetViewport(viewport);
        const UiMovieValue area[4] = {0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
        hud->Invoke("_root.SetViewPort", area, 4);
        hud->Invoke("_root.UpdatePanelPositions");
    }
    m_input->SetWindowSize(width, height);
    // The camera's aspect is changed only while a match is running.
    if (m_appState == AppState::InMatch && m_playState)
        m_subsystems.GetWorldViews().SetCameraAspectRatio(*m_playState, static_cast<float>(width) /
                                                                            static_cast<float>(height));
    // The frame is cleared to opaque black, including depth and stencil, and presented at once.
    device->BindBackBuffer(backBuffer);
    device->BeginScene();
    device->Clear(Colour{0.0f, 0.0f, 0.0f, 1.0f},
                  Platform::kGpuClearTarget | Platform::kGpuClearDepth | Platform::kGpuClearStencil);
    device->EndScene();
    device->Present();
}
