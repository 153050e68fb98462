#pragma once

#include "game/app/AppSubsystems.h"
#include "game/app/hosts/AppFrontEndHost.h"
#include "game/app/hosts/AppGameRoomHost.h"
#include "game/app/hosts/AppQueueServices.h"
#include "game/app/hosts/AppScoreboardsHost.h"
#include "game/app/hosts/AppSettingsHost.h"
#include "game/app/match/AppProgressAnnouncer.h"
#include "game/app/match/AppTutorialHuds.h"
#include "game/app/match/PlayStateFactory.h"
#include "game/audio/FacadeAppAudio.h"
#include "game/audio/GameMatchAudio.h"
#include "game/devtools/WorldStateLog.h"
#include "game/frontend/FrontEndPages.h"
#include "game/progress/GameSettings.h"
#include "game/progress/ProfileDialog.h"
#include "game/progress/ProfileMatchProfile.h"
#include "game/progress/ProgressMatchTrackers.h"

class StartupContent;
class VideoPlayerInterface;

// The program's subsystems, wired together: the start-up content it is
// given, the play states (with the application's presentation, the audio
// subsystem's sounds, the player's profile, its trackers and the developers'
// world-state log), the world views of those play states, the front end's
// pages, the profile, and the online service over this machine's lobby
// service (the offline service when none can be made) with queue
// matchmaking. The intro is the movie screen over the video player it is
// given. Its audio is the process-wide audio system.
class GameSubsystems final : public AppSubsystems
{
public:
    // dataFolder: where the sound banks are read.
    GameSubsystems(StartupContent& content, const String& dataFolder)
        : m_content(content), m_audio(dataFolder)
    {
    }

    OwnerPtr<MenuManager> CreateMenuManager(AppFacade& app, UiManager& ui, AppInputController& input,
                                            RenderDevice* device) override;
    OwnerPtr<ProfileManager> CreateProfileManager(UiManager& ui, MenuManager& menu) override;
    OwnerPtr<OnlineService> CreateOnlineService() override;
    OwnerPtr<GameRoomSession> CreateGameRoomSession(OnlineService& online,
                                                    MatchStartHandler& handler) override;
    OwnerPtr<QueueIndicator> CreateQueueIndicator(UiManager& ui, AppInputController& input, AppWindow* window,
                                                  RenderDevice* device, GameRoomSession& session) override;
    OwnerPtr<ParticleRendererInterface> CreateParticleRenderer(RenderDevice* device,
                                                               GeometryGroup* geometry) override;
    // The intro plays through this player (not owned) once it is given;
    // until then the intro has ended at once.
    void SetVideoPlayer(VideoPlayerInterface* player) { m_videoPlayer = player; }
    OwnerPtr<MovieScreen> CreateIntroPlayer(UiManager& ui) override;

    AppAudio& GetAudio() override { return m_audio; }
    WorldViewAccess& GetWorldViews() override { return m_matches.GetWorldViews(); }
    MatchFactory& GetMatches() override { return m_matches; }
    StartupContent& GetContent() override { return m_content; }

    // The settings read at start-up, which the profile starts from.
    void SetStartupSettings(const GameSettings& settings) { m_settings = settings; }
    void SetComputerPlaysLocalTurns(bool on) { m_matches.SetComputerPlaysLocalTurns(on); }
    // Where the settings page's display-mode requests go (the shell applies
    // them at the end of the frame); give it before the menu is made.
    void SetDisplayModeRequest(DisplayModeRequest* request) { m_displayMode = request; }

private:
    StartupContent& m_content;
    VideoPlayerInterface* m_videoPlayer = nullptr;
    FacadeAppAudio m_audio;
    GameMatchAudio m_matchAudio;
    GameSettings m_settings{0, 0};
    // The front end's pages are made through these; the pages use the host
    // for as long as the menu manager lives.
    OwnerPtr<AppFrontEndHost> m_frontEndHost;
    OwnerPtr<AppGameRoomHost> m_gameRoomHost;
    OwnerPtr<AppSettingsHost> m_settingsHost;
    OwnerPtr<AppScoreboardsHost> m_scoreboardsHost;
    // What queue matchmaking asks of the application.
    AppQueueServices m_queueServices;
    DisplayModeRequest* m_displayMode = nullptr;
    SharedPtr<FrontEndPages> m_frontEndPages;
    // The profile's dialog over the menu; lives longer than the profile.
    OwnerPtr<ProfileDialog> m_profileDialog;
    ProfileMatchProfile m_matchProfile;
    // Texts and notifications of the trackers, from the interface given with
    // the menu.
    AppProgressAnnouncer m_announcer;
    // The tutorial scripts' HUDs, over the interface given with the menu.
    AppTutorialHuds m_tutorialHuds;
    ProgressMatchTrackers m_trackers{m_announcer, &m_tutorialHuds};
    // No presentation given: the factory uses the application's own.
    // The developers' world-state log; sends only while remote logging is on.
    WorldStateLog m_remoteLog;
    PlayStateFactory m_matches{
        PlayStateServices{nullptr, &m_trackers, &m_matchAudio, nullptr, &m_matchProfile, &m_remoteLog}};
};
