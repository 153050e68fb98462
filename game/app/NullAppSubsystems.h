#pragma once

#include "game/app/AppSubsystems.h"
#include "game/app/PlayStateFactory.h"
#include "game/app/WorldViewAccess.h"
#include "game/audio/FacadeAppAudio.h"
#include "game/audio/GameMatchAudio.h"

class StartupContent;

// The subsystems of the game as far as they exist: the start-up content it
// is given, real play states (with the application's presentation and the
// audio subsystem's sounds; their listeners, HUD, profile and remote log are
// stand-ins), and a null stand-in for every
// subsystem not built yet (front end, profile, online, overlays, intro movie,
// particles, world view). Its audio is the process-wide audio system.
class NullAppSubsystems final : public AppSubsystems
{
public:
    // dataFolder: where the sound banks are read.
    NullAppSubsystems(StartupContent& content, const String& dataFolder)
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
    OwnerPtr<ParticleRenderer> CreateParticleRenderer(RenderDevice* device, GeometryGroup* geometry) override;
    OwnerPtr<MovieScreen> CreateIntroPlayer(UiManager& ui) override;

    AppAudio& GetAudio() override { return m_audio; }
    WorldViewAccess& GetWorldViews() override { return m_worldViews; }
    MatchFactory& GetMatches() override { return m_matches; }
    StartupContent& GetContent() override { return m_content; }

private:
    StartupContent& m_content;
    FacadeAppAudio m_audio;
    NullWorldViewAccess m_worldViews;
    GameMatchAudio m_matchAudio;
    // No presentation given: the factory uses the application's own.
    PlayStateFactory m_matches{PlayStateServices{nullptr, nullptr, &m_matchAudio}};
};
