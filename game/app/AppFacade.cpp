/*
 * Each call of the application's public face is forwarded to one owned AppImpl. That impl is built
 * with the shell's renderer, UI, window size and subsystems, plus a reference back to this facade.
 * Most methods are one-line delegations. The rest test for a match through the play state, read
 * input through the input controller, or pair a leave state with a menu page. The impl lives until
 * the end of the destructor, where the profile manager and then the match are torn down before it
 * is released.
 */
#include "game/app/AppFacade.h"

#include "game/app/AppImpl.h"
#include "game/app/input/AppInputController.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/RoomSettings.h"
#include "game/online/OnlineService.h"
#include "game/ui/MenuManager.h"

AppFacade::AppFacade(RenderDevice* device, SceneRenderer* sceneRenderer, const String& packageName,
                     UiManager* ui, WindowSize windowSize, AppSubsystems& subsystems)
    : m_impl(new AppImpl(device, sceneRenderer, packageName, ui, windowSize, subsystems, *this))
{
}

AppFacade::~AppFacade()
{
    m_impl->DestroyProfileManager();
    // The match goes while the application is still reachable through here:
    // a computer turn in progress stops its planner through the application
    // as it ends.
    m_impl->EndMatchForExit();
    // The impl is released only after both teardown calls above have run on it.
    m_impl.Reset();
}

void AppFacade::Update()
{
    m_impl->Update();
}
void AppFacade::Render()
{
    m_impl->Render();
}
bool AppFacade::IsFrameRendered() const
{
    return m_impl->IsFrameRendered();
}
Colour AppFacade::GetClearColour() const
{
    return m_impl->GetClearColour();
}
void AppFacade::RequestExit()
{
    m_impl->RequestExit();
}
bool AppFacade::IsExitRequested() const
{
    return m_impl->IsExitRequested();
}
AppState AppFacade::GetAppState() const
{
    return m_impl->GetAppState();
}
StartupPhase AppFacade::GetStartupPhase() const
{
    return m_impl->GetStartupPhase();
}

RenderDevice* AppFacade::GetRenderer() const
{
    return m_impl->GetDevice();
}
SceneRenderer* AppFacade::GetSceneRenderer() const
{
    return m_impl->GetSceneRenderer();
}
UiManager* AppFacade::GetUiManager() const
{
    return m_impl->GetUiManager();
}
OnlineService* AppFacade::GetOnlineService() const
{
    return m_impl->GetOnlineService();
}

GameRoomSession* AppFacade::GetGameRoomSession() const
{
    return m_impl->GetGameRoomSession();
}
AppInputController* AppFacade::GetInputController() const
{
    return m_impl->GetInputController();
}
MenuManager* AppFacade::GetMenuManager() const
{
    return m_impl->GetMenuManager();
}
GameContext* AppFacade::GetPlayState() const
{
    return m_impl->GetPlayState();
}
const ResourceGroup* AppFacade::GetResourceGroup() const
{
    return m_impl->GetResourceGroup();
}
bool AppFacade::IsContentLoaded() const
{
    return m_impl->IsContentLoaded();
}
float AppFacade::GetFrameTime() const
{
    return m_impl->GetFrameTime();
}
void AppFacade::SetFogColour(const ColourRgb& colour)
{
    m_impl->SetFogColour(colour);
}
ColourRgb AppFacade::GetFogColour() const
{
    return m_impl->GetFogColour();
}
const CameraSettings* AppFacade::GetCameraSettings() const
{
    return m_impl->GetCameraSettings();
}
AIPlanner* const* AppFacade::GetPlanners() const
{
    return m_impl->GetPlanners();
}
Platform::Mutex& AppFacade::GetAiMutex()
{
    return m_impl->GetAiMutex();
}
void AppFacade::SetAiTimeLimit(float seconds)
{
    m_impl->SetAiTimeLimit(seconds);
}
void AppFacade::SetAiTickMode(bool on)
{
    m_impl->SetAiTickMode(on);
}
void AppFacade::SetAiTicks(int32_t ticks)
{
    m_impl->SetAiTicks(ticks);
}
int32_t AppFacade::GetAiTicks() const
{
    return m_impl->GetAiTicks();
}
bool AppFacade::IsRemoteLoggingEnabled() const
{
    return m_impl->IsRemoteLoggingEnabled();
}
void AppFacade::SetRemoteLoggingEnabled(bool enabled)
{
    m_impl->SetRemoteLoggingEnabled(enabled);
}
const String& AppFacade::GetRemoteLogHost() const
{
    return m_impl->GetRemoteLogHost();
}
void AppFacade::SetRemoteLogHost(const String& host)
{
    m_impl->SetRemoteLogHost(host);
}
uint32_t AppFacade::GetVisualTheme() const
{
    return m_impl->GetVisualTheme();
}
void AppFacade::SetVisualTheme(uint32_t theme)
{
    m_impl->SetVisualTheme(theme);
}
bool AppFacade::AreCloudsEnabled() const
{
    return m_impl->AreCloudsEnabled();
}
const RenderTargetRef& AppFacade::GetSceneTarget() const
{
    return m_impl->GetSceneTarget();
}

const RefPtr<ResourceHandle>& AppFacade::GetScene() const
{
    return m_impl->GetScene();
}

PostEffectChain* AppFacade::GetPostEffects() const
{
    return m_impl->GetPostEffects();
}

const GeometryRef& AppFacade::GetArrowGeometry() const
{
    return m_impl->GetArrowGeometry();
}

const MaterialResource& AppFacade::GetArrowMaterial() const
{
    return m_impl->GetArrowMaterial();
}

const MaterialResource& AppFacade::GetRedArrowMaterial() const
{
    return m_impl->GetRedArrowMaterial();
}
void AppFacade::SetAntialiasing(uint32_t level)
{
    m_impl->SetAntialiasing(level);
}
bool AppFacade::IsVoiceNoticeShown() const
{
    return m_impl->IsVoiceNoticeShown();
}
void AppFacade::SetVoiceNoticeShown(bool shown)
{
    m_impl->SetVoiceNoticeShown(shown);
}
void AppFacade::SetPendingJoin(PendingJoin kind)
{
    m_impl->SetPendingJoin(kind);
}
PendingJoin AppFacade::GetPendingJoin() const
{
    return m_impl->GetPendingJoin();
}
void AppFacade::SetJoinOnHold(bool hold)
{
    m_impl->SetJoinOnHold(hold);
}
void AppFacade::SetLobbyToJoin(uint64_t lobby)
{
    m_impl->SetLobbyToJoin(lobby);
}
uint64_t AppFacade::GetLobbyToJoin() const
{
    return m_impl->GetLobbyToJoin();
}

void AppFacade::OnLobbyJoinRequested(uint64_t lobby)
{
    m_impl->OnLobbyJoinRequested(lobby);
}
int32_t AppFacade::GetStatsResult() const
{
    return m_impl->GetStatsResult();
}
WindowSize AppFacade::GetWindowSize() const
{
    return m_impl->GetWindowSize();
}
bool AppFacade::IsInMatch() const
{
    // A match counts as running exactly when the impl has a play state.
    return m_impl->GetPlayState() != nullptr;
}

void AppFacade::InstallMatch(OwnerPtr<GameContext> match)
{
    // The cast to an rvalue reference hands ownership of the match to the impl.
    m_impl->InstallMatch(static_cast<OwnerPtr<GameContext>&&>(match));
}

void AppFacade::StartLevel(uint32_t levelIndex)
{
    m_impl->StartLevel(levelIndex);
}
void AppFacade::ReturnToMainMenu()
{
    // Each navigation call passes LeaveMatchOrSwitchPage a leave state together with the page
    // constant that goes with it.
    m_impl->LeaveMatchOrSwitchPage(AppState::LeaveToMainMenu, kPageMainMenu);
}
void AppFacade::GoToCampaign()
{
    m_impl->LeaveMatchOrSwitchPage(AppState::LeaveToCampaign, kPageCampaign);
}
void AppFacade::GoToTutorialMenu()
{
    m_impl->LeaveMatchOrSwitchPage(AppState::LeaveToTutorialMenu, kPageTutorialMenu);
}
void AppFacade::GoToCredits()
{
    m_impl->LeaveMatchOrSwitchPage(AppState::LeaveToCredits, kPageCredits);
}
void AppFacade::ReturnToGameRoom(OwnerPtr<RoomSettings> room)
{
    // Ownership of the room settings passes on to the impl in the same way as InstallMatch.
    m_impl->LeaveMatchToGameRoom(static_cast<OwnerPtr<RoomSettings>&&>(room));
}

bool AppFacade::IsInputActionPressed(uint32_t action) const
{
    // Both input queries dereference the input controller directly, so they require it to exist.
    return m_impl->GetInputController()->IsActionPressed(action);
}
bool AppFacade::IsInputActionReleased(uint32_t action) const
{
    return m_impl->GetInputController()->IsActionReleased(action);
}
MatchMenu& AppFacade::GetMatchMenu()
{
    // The menu manager is dereferenced directly and handed out as the match menu, so it must exist
    // when this is called.
    return *m_impl->GetMenuManager();
}
MatchOnline& AppFacade::GetMatchOnline()
{
    return m_impl->GetMatchOnline();
}
