#include "game/app/AppFacade.h"

#include "game/app/AppImpl.h"
#include "game/app/AppInputController.h"
#include "game/app/MenuManager.h"
#include "game/app/OnlineService.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/RoomSettings.h"

AppFacade::AppFacade(RenderDevice* device, SceneRenderer* sceneRenderer, const String& packageName,
                     UiManager* ui, WindowSize windowSize, AppSubsystems& subsystems)
    : m_impl(new AppImpl(device, sceneRenderer, packageName, ui, windowSize, subsystems, *this))
{
}

AppFacade::~AppFacade()
{
    m_impl->DestroyProfileManager();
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
    return m_impl->m_device;
}
SceneRenderer* AppFacade::GetSceneRenderer() const
{
    return m_impl->m_sceneRenderer;
}
UiManager* AppFacade::GetUiManager() const
{
    return m_impl->m_ui;
}
OnlineService* AppFacade::GetOnlineService() const
{
    return m_impl->m_onlineService.Get();
}
AppInputController* AppFacade::GetInputController() const
{
    return m_impl->m_input.Get();
}
MenuManager* AppFacade::GetMenuManager() const
{
    return m_impl->m_menu.Get();
}
GameContext* AppFacade::GetPlayState() const
{
    return m_impl->m_playState.Get();
}
const ResourceGroup* AppFacade::GetResourceGroup() const
{
    return m_impl->m_resourceGroup.Get();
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
    m_impl->m_fogColour = colour;
}
ColourRgb AppFacade::GetFogColour() const
{
    return m_impl->m_fogColour;
}
const CameraSettings* AppFacade::GetCameraSettings() const
{
    return m_impl->m_cameraSettings;
}
AIPlanner* const* AppFacade::GetPlanners() const
{
    return m_impl->m_planners;
}
Platform::Mutex& AppFacade::GetAiMutex()
{
    return m_impl->m_aiMutex;
}
void AppFacade::SetAiTimeLimit(float seconds)
{
    m_impl->m_aiBudget.SetTimeLimit(seconds);
}
void AppFacade::SetAiTickMode(bool on)
{
    m_impl->m_aiBudget.Start(m_impl->m_aiBudget.GetTicks(), on);
}
void AppFacade::SetAiTicks(int32_t ticks)
{
    m_impl->m_aiBudget.Start(ticks, m_impl->m_aiBudget.IsTickMode());
}
int32_t AppFacade::GetAiTicks() const
{
    return m_impl->m_aiBudget.GetTicks();
}
bool AppFacade::IsRemoteLoggingEnabled() const
{
    return m_impl->m_remoteLogging;
}
void AppFacade::SetRemoteLoggingEnabled(bool enabled)
{
    m_impl->m_remoteLogging = enabled;
}
const String& AppFacade::GetRemoteLogHost() const
{
    return m_impl->m_remoteLogHost;
}
void AppFacade::SetRemoteLogHost(const String& host)
{
    m_impl->m_remoteLogHost = host;
}
uint32_t AppFacade::GetVisualTheme() const
{
    return m_impl->m_visualTheme;
}
void AppFacade::SetVisualTheme(uint32_t theme)
{
    m_impl->m_visualTheme = theme;
}
bool AppFacade::AreCloudsEnabled() const
{
    return m_impl->m_cloudsEnabled;
}
const RenderTargetRef& AppFacade::GetSceneTarget() const
{
    return m_impl->m_sceneTarget;
}
void AppFacade::SetAntialiasing(uint32_t level)
{
    m_impl->SetAntialiasing(level);
}
bool AppFacade::IsVoiceNoticeShown() const
{
    return m_impl->m_voiceNoticeShown;
}
void AppFacade::SetVoiceNoticeShown(bool shown)
{
    m_impl->m_voiceNoticeShown = shown;
}
void AppFacade::SetPendingJoin(PendingJoin kind)
{
    m_impl->m_pendingJoin = kind;
}
PendingJoin AppFacade::GetPendingJoin() const
{
    return m_impl->m_pendingJoin;
}
void AppFacade::SetJoinOnHold(bool hold)
{
    m_impl->m_joinOnHold = hold;
}
void AppFacade::SetLobbyToJoin(uint64_t lobby)
{
    m_impl->m_lobbyToJoin = lobby;
}
uint64_t AppFacade::GetLobbyToJoin() const
{
    return m_impl->m_lobbyToJoin;
}
int32_t AppFacade::GetStatsResult() const
{
    return m_impl->m_statsResult;
}
WindowSize AppFacade::GetWindowSize() const
{
    return m_impl->m_windowSize;
}
bool AppFacade::IsInMatch() const
{
    return static_cast<bool>(m_impl->m_playState);
}

void AppFacade::InstallMatch(OwnerPtr<GameContext> match)
{
    m_impl->InstallMatch(static_cast<OwnerPtr<GameContext>&&>(match));
}

void AppFacade::StartLevel(uint32_t levelIndex)
{
    m_impl->StartLevel(levelIndex);
}
void AppFacade::ReturnToMainMenu()
{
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
    m_impl->LeaveMatchToGameRoom(static_cast<OwnerPtr<RoomSettings>&&>(room));
}

bool AppFacade::IsInputActionPressed(uint32_t action) const
{
    return m_impl->m_input->IsActionPressed(action);
}
bool AppFacade::IsInputActionReleased(uint32_t action) const
{
    return m_impl->m_input->IsActionReleased(action);
}
MatchMenu& AppFacade::GetMatchMenu()
{
    return *m_impl->m_menu;
}
MatchOnline& AppFacade::GetMatchOnline()
{
    if (m_impl->m_onlineService)
        return *m_impl->m_onlineService;
    return m_impl->m_noOnlineService;
}
