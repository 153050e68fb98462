#pragma once

#include "Core/OwnerPtr.h"
#include "game/frontend/online/ScoreboardsHost.h"
#include "game/online/ratings/LeaderboardRatingUploads.h"

class AppFacade;

// The scoreboards' view of the application: leaderboards and settled ratings
// go through this process's online platform; without one (offline) there is
// nothing to read or settle.
class AppScoreboardsHost final : public ScoreboardsHost
{
public:
    explicit AppScoreboardsHost(AppFacade& app) : m_app(app) {}

    OwnerPtr<LeaderboardReader> CreateLeaderboardReader() override;
    OwnerPtr<PendingResultSettler> CreatePendingResultSettler() override;

private:
    AppFacade& m_app;
    // The settlers' uploads, made with the first settler.
    OwnerPtr<LeaderboardRatingUploads> m_uploads;
};
