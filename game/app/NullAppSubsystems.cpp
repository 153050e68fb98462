/*
 * Supplies the application's subsystems. The menu manager and queue indicator are kit UI objects
 * over the given UI manager, input and device. The profile manager, online service, game-room
 * session, particle renderer and intro player are null objects that ignore their arguments. Each
 * call creates a new object that the caller owns.
 */
#include "game/app/NullAppSubsystems.h"

#include "game/app/AppInputController.h"
#include "game/app/GameRoomSession.h"
#include "game/app/MovieScreen.h"
#include "game/app/OnlineService.h"
#include "game/app/ParticleRenderer.h"
#include "game/app/ProfileManager.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/KitQueueIndicator.h"
#include "game/ui/QueueIndicator.h"

OwnerPtr<MenuManager> NullAppSubsystems::CreateMenuManager(AppFacade&, UiManager& ui,
                                                           AppInputController& input, RenderDevice* device)
{
    // The application is not passed on, matching the interface rule that the menu manager must not
    // reach it while the application is being built.
    return OwnerPtr<MenuManager>(new KitMenuManager(ui, input, device));
}

OwnerPtr<ProfileManager> NullAppSubsystems::CreateProfileManager(UiManager&, MenuManager&)
{
    return OwnerPtr<ProfileManager>(new NullProfileManager());
}

OwnerPtr<OnlineService> NullAppSubsystems::CreateOnlineService()
{
    return OwnerPtr<OnlineService>(new NullOnlineService());
}

OwnerPtr<GameRoomSession> NullAppSubsystems::CreateGameRoomSession(OnlineService&, MatchStartHandler&)
{
    return OwnerPtr<GameRoomSession>(new NullGameRoomSession());
}

OwnerPtr<QueueIndicator> NullAppSubsystems::CreateQueueIndicator(UiManager& ui, AppInputController& input,
                                                                 AppWindow* window, RenderDevice* device,
                                                                 GameRoomSession& session)
{
    // Window and input are passed in the reverse of this method's parameter order. Because the
    // session's signals never fire, the overlay stays hidden.
    return OwnerPtr<QueueIndicator>(new KitQueueIndicator(ui, window, input, device, session));
}

OwnerPtr<ParticleRenderer> NullAppSubsystems::CreateParticleRenderer(RenderDevice*, GeometryGroup*)
{
    return OwnerPtr<ParticleRenderer>(new NullParticleRenderer());
}

OwnerPtr<MovieScreen> NullAppSubsystems::CreateIntroPlayer(UiManager&)
{
    // The null screen never reports playing, so the intro counts as ended at once.
    return OwnerPtr<MovieScreen>(new NullMovieScreen());
}
