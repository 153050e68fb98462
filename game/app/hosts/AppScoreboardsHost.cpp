/*
 * Creates leaderboard readers and pending-result settlers on request, from the online platform's
 * lobby service, the store and the app's online service. Each factory returns an empty pointer
 * when one of the services it needs is missing. The settlers share one upload object, which is
 * created along with the first settler and kept by the host.
 */
#include "game/app/hosts/AppScoreboardsHost.h"

#include "game/app/AppFacade.h"
#include "game/app/system/PlatformServices.h"
#include "game/online/LeaderboardReader.h"
#include "game/online/OnlineService.h"
#include "game/online/ratings/PendingResultSettler.h"
#include "platform/store/OnlinePlatform.h"

OwnerPtr<LeaderboardReader> AppScoreboardsHost::CreateLeaderboardReader()
{
    Platform::OnlinePlatform* platform = GetOnlinePlatform();
    // Without an online platform there is no lobby service to read from, so no reader is made.
    if (platform == nullptr)
        return OwnerPtr<LeaderboardReader>();
    return OwnerPtr<LeaderboardReader>(new LeaderboardReader(platform->GetLobbyService()));
}

OwnerPtr<PendingResultSettler> AppScoreboardsHost::CreatePendingResultSettler()
{
    Platform::OnlinePlatform* platform = GetOnlinePlatform();
    Platform::Store* store = GetStore();
    OnlineService* online = m_app.GetOnlineService();
    // All three services must exist; if any one is missing, no settler is made and no uploads
    // object is created.
    if (platform == nullptr || store == nullptr || online == nullptr)
        return OwnerPtr<PendingResultSettler>();
    // The uploads object is created once; every later settler receives the same object.
    if (!m_uploads)
        m_uploads.Reset(new LeaderboardRatingUploads(platform->GetLobbyService()));
    return OwnerPtr<PendingResultSettler>(
        new PendingResultSettler(*store, online->GetLocalRatings(), *m_uploads));
}
