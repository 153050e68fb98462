#pragma once

#include "Core/OwnerPtr.h"

class AppAudio;
class AppFacade;
class AppInputController;
class AppWindow;
class GameRoomSession;
class GeometryGroup;
class MatchFactory;
class MatchStartHandler;
class MenuManager;
class MovieScreen;
class OnlineService;
class ParticleRendererInterface;
class ProfileManager;
class QueueIndicator;
class RenderDevice;
class StartupContent;
class UiManager;
class WorldViewAccess;

// Where the application object gets the objects of the subsystems around it:
// those it creates and owns (front end, profile, online service, overlays,
// the intro player), and those that live as long as the process (audio, the
// world view's drawing, the play-state factory, the start-up content). The
// game wires the real subsystems in; tests wire fakes.
class AppSubsystems
{
public:
    virtual ~AppSubsystems() = default;

    // The front end over the UI manager, the input and the device (which may
    // be null); made while the application is being built, so it must not
    // reach the application through app yet.
    virtual OwnerPtr<MenuManager> CreateMenuManager(AppFacade& app, UiManager& ui, AppInputController& input,
                                                    RenderDevice* device) = 0;
    virtual OwnerPtr<ProfileManager> CreateProfileManager(UiManager& ui, MenuManager& menu) = 0;
    virtual OwnerPtr<OnlineService> CreateOnlineService() = 0;
    virtual OwnerPtr<GameRoomSession> CreateGameRoomSession(OnlineService& online,
                                                            MatchStartHandler& handler) = 0;
    // Over the game-room session, on the device (which may be null).
    virtual OwnerPtr<QueueIndicator> CreateQueueIndicator(UiManager& ui, AppInputController& input,
                                                          AppWindow* window, RenderDevice* device,
                                                          GameRoomSession& session) = 0;
    // On the device, with the geometry group its particles are drawn from.
    virtual OwnerPtr<ParticleRendererInterface> CreateParticleRenderer(RenderDevice* device,
                                                                       GeometryGroup* geometry) = 0;
    virtual OwnerPtr<MovieScreen> CreateIntroPlayer(UiManager& ui) = 0;

    virtual AppAudio& GetAudio() = 0;
    virtual WorldViewAccess& GetWorldViews() = 0;
    virtual MatchFactory& GetMatches() = 0;
    virtual StartupContent& GetContent() = 0;
};
