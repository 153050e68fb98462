#pragma once

#include <cstdint>

#include "game/match/board/RatingRecord.h"

class GameContext;
class OnlineService;
class PendingRankedResult;
class RatingUploads;

// RatingUpdater: the rating change at the end of a ranked match. Made when the
// post-game page opens, it runs the Elo update over every player of the match
// at once (those still in the match first, then those out by finishing place),
// gives each player its new record for the match size, saves the local
// player's to "00001.bin" and starts the leaderboard uploads of the local
// ratings. The pending result stored at the match's start, when given, is
// rewritten with the real finishing order before the rating is saved and
// emptied after it. Update polls the uploads; when they finish the match's listener
// hears the new ranks. A failed upload leaves the saved ratings as they are.
class RatingUpdater
{
public:
    // The online service outlives the updater; its uploads are used. The
    // pending result, when there is one, is written here and not kept.
    RatingUpdater(GameContext& match, OnlineService& online, PendingRankedResult* pending);
    ~RatingUpdater();
    RatingUpdater(const RatingUpdater&) = delete;
    RatingUpdater& operator=(const RatingUpdater&) = delete;

    void Update();
    bool IsDone() const { return m_state == kDone; }
    bool IsFailed() const { return m_state == kFailed; }
    // The local player's record for the match size before and after.
    const RatingRecord& GetRatingBefore() const { return m_before; }
    const RatingRecord& GetRatingAfter() const { return m_after; }

private:
    enum State : uint32_t
    {
        kUploading = 0,
        kDone = 1,
        kFailed = 2,
    };

    void ApplyElo(uint32_t recordIndex);

    GameContext& m_match;
    RatingUploads* m_uploads = nullptr;
    State m_state = kUploading;
    RatingRecord m_before;
    RatingRecord m_after;
    uint32_t m_totalMatches = 0;
    uint32_t m_playerCount = 0;
    bool m_hasLocal = false;
};
