#include "game/app/NullAppSubsystems.h"

#include "game/app/GameRoomSession.h"
#include "game/app/MenuManager.h"
#include "game/app/OnlineService.h"
#include "game/app/ParticleRenderer.h"
#include "game/app/ProfileManager.h"
#include "game/app/QueueIndicator.h"
#include "game/ui/MovieScreen.h"
#include "game/ui/SubtitledMovieScreen.h"

OwnerPtr<MenuManager> NullAppSubsystems::CreateMenuManager(AppFacade&)
{
    return OwnerPtr<MenuManager>(new NullMenuManager());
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

OwnerPtr<QueueIndicator> NullAppSubsystems::CreateQueueIndicator(UiManager&, AppInputController&, AppWindow*)
{
    return OwnerPtr<QueueIndicator>(new NullQueueIndicator());
}

OwnerPtr<ParticleRenderer> NullAppSubsystems::CreateParticleRenderer(RenderDevice*)
{
    return OwnerPtr<ParticleRenderer>(new NullParticleRenderer());
}

OwnerPtr<MovieScreen> NullAppSubsystems::CreateIntroPlayer(UiManager& ui)
{
    if (m_videoPlayer == nullptr)
        return OwnerPtr<MovieScreen>(new NullMovieScreen());
    return OwnerPtr<MovieScreen>(new SubtitledMovieScreen(m_videoPlayer, &ui));
}
