#pragma once

#include "Core/OwnerPtr.h"

class LeaderboardReader;
class PendingResultSettler;

// What the scoreboards need of the application: a reader of the platform's
// leaderboards and a settler of a ranked result an interrupted match left.
// Both are null when the machine cannot go online.
class ScoreboardsHost
{
public:
    virtual ~ScoreboardsHost() = default;
    virtual OwnerPtr<LeaderboardReader> CreateLeaderboardReader() = 0;
    virtual OwnerPtr<PendingResultSettler> CreatePendingResultSettler() = 0;
};
