/*
 * Makes the objects the application asks its subsystems for, and picks a null or offline
 * implementation when a real one lacks what it needs: no store, no loaded levels, no online
 * platform, no video player, no device or geometry. CreateMenuManager does the wiring the other
 * objects rely on. It gives the UI to the announcer and the tutorial HUDs, builds the front end's
 * hosts over the application and links them to one another. The hosts, pages and profile dialog
 * stay in this object, while the caller owns each object returned.
 */
#include "game/app/shell/GameSubsystems.h"

#include "Particles/ParticleRendererImpl.h"
#include "game/app/input/AppInputController.h"
#include "game/app/system/PlatformServices.h"
#include "game/match/rules/LevelsInfo.h"
#include "game/online/GameRoomSession.h"
#include "game/online/OnlineService.h"
#include "game/online/service/LobbyOnlineService.h"
#include "game/online/service/OfflineOnlineService.h"
#include "game/online/session/QueueGameRoomSession.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/MenuProfileDialog.h"
#include "game/progress/StoreProfileManager.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/KitQueueIndicator.h"
#include "game/ui/MovieScreen.h"
#include "game/ui/QueueIndicator.h"
#include "game/ui/SubtitledMovieScreen.h"

OwnerPtr<MenuManager> GameSubsystems::CreateMenuManager(AppFacade& app, UiManager& ui,
                                                        AppInputController& input, RenderDevice* device)
{
    // The raw pointer is used for the wiring below; the caller owns the menu only once it receives
    // the returned OwnerPtr.
    KitMenuManager* menu = new KitMenuManager(ui, input, device);
    m_announcer.SetUiManager(&ui);
    m_tutorialHuds.SetUiManager(&ui);
    m_frontEndHost.Reset(new AppFrontEndHost(app));
    // The room page starts its matches through the factory as a launcher.
    m_matches.UseApplication(app);
    m_gameRoomHost.Reset(new AppGameRoomHost(app, m_matches));
    // One game room host serves both room-page roles, so the same pointer is passed twice.
    m_frontEndHost->SetRoomPagesHosts(m_gameRoomHost.Get(), m_gameRoomHost.Get());
    // Takes m_displayMode as SetDisplayModeRequest left it; if that was never called, the settings
    // host gets null.
    m_settingsHost.Reset(new AppSettingsHost(app, m_displayMode));
    m_frontEndHost->SetSettingsHost(m_settingsHost.Get());
    m_scoreboardsHost.Reset(new AppScoreboardsHost(app));
    m_frontEndHost->SetScoreboardsHost(m_scoreboardsHost.Get());
    // The pages are held here through a shared pointer and the menu gets only a weak one, so the
    // pages live as long as this object keeps them, not as long as the menu.
    m_frontEndPages = SharedPtr<FrontEndPages>(new FrontEndPages(*menu, *m_frontEndHost));
    menu->SetPageFactory(WeakPtr<MenuPageFactory>(m_frontEndPages));
    return OwnerPtr<MenuManager>(menu);
}

OwnerPtr<ProfileManager> GameSubsystems::CreateProfileManager(UiManager&, MenuManager& menu)
{
    Platform::Store* store = GetStore();
    // A stored profile needs both a store and loaded level tables; if either is missing, a
    // NullProfileManager is returned and no dialog is made.
    if (store == nullptr || LevelsInfo::GetLoaded() == nullptr)
        return OwnerPtr<ProfileManager>(new NullProfileManager());
    // Kept in a member so the dialog outlives the StoreProfileManager that refers to it.
    m_profileDialog.Reset(new MenuProfileDialog(menu));
    StoreProfileManager* profile = new StoreProfileManager(*store, *m_profileDialog, GetAchievementManager(),
                                                           ProgressTables::FromLoadedTables(), m_settings);
    // Volumes are applied at once only when the audio system has started.
    if (m_audio.IsInitialised())
        ApplyVolumeSettings(profile->GetSettings(), m_audio);
    // The splash page starts the load.
    return OwnerPtr<ProfileManager>(profile);
}

OwnerPtr<OnlineService> GameSubsystems::CreateOnlineService()
{
    // Offline when online play could not start with the store.
    Platform::Store* store = GetStore();
    Platform::OnlinePlatform* platform = GetOnlinePlatform();
    if (store == nullptr || platform == nullptr)
        return OwnerPtr<OnlineService>(new OfflineOnlineService());
    return OwnerPtr<OnlineService>(new LobbyOnlineService(*platform, *store));
}

OwnerPtr<GameRoomSession> GameSubsystems::CreateGameRoomSession(OnlineService& online,
                                                                MatchStartHandler& handler)
{
    // The session keeps using m_queueServices, which lives as long as this object.
    return OwnerPtr<GameRoomSession>(new QueueGameRoomSession(online, handler, m_queueServices));
}

OwnerPtr<QueueIndicator> GameSubsystems::CreateQueueIndicator(UiManager& ui, AppInputController& input,
                                                              AppWindow* window, RenderDevice* device,
                                                              GameRoomSession& session)
{
    return OwnerPtr<QueueIndicator>(new KitQueueIndicator(ui, window, input, device, session));
}

OwnerPtr<ParticleRendererInterface> GameSubsystems::CreateParticleRenderer(RenderDevice* device,
                                                                           GeometryGroup* geometry)
{
    // Without a device or geometry the result is an empty pointer, not a renderer.
    if (device == nullptr || geometry == nullptr)
        return OwnerPtr<ParticleRendererInterface>();
    // The global-scope qualifier calls the free factory function rather than this member, which
    // would otherwise recurse.
    return ::CreateParticleRenderer(device, geometry);
}

OwnerPtr<MovieScreen> GameSubsystems::CreateIntroPlayer(UiManager& ui)
{
    // While no player is set, or after it was reset to null, the intro is a NullMovieScreen that
    // ends at once.
    if (m_videoPlayer == nullptr)
        return OwnerPtr<MovieScreen>(new NullMovieScreen());
    return OwnerPtr<MovieScreen>(new SubtitledMovieScreen(m_videoPlayer, &ui));
}
