/*
 * Starts the two leaderboard uploads of one rating record, one to that record's size board and one
 * to the combined board, and folds their progress into one state.
 */
#include "game/online/ratings/LeaderboardRatingUploads.h"

#include "game/online/ratings/RatingRules.h"

namespace
{
constexpr int32_t kCombinedBoard = 0;
} // namespace

void LeaderboardRatingUploads::Start(const RatingRecordSet& ratings, uint32_t recordIndex)
{
    Reset();
    const RatingRecord record = ratings.Get(recordIndex);
    // The record index becomes a player count and then a board: record 0 means 2 players, which is
    // board 1.
    const int32_t board = static_cast<int32_t>(GetLeaderboardIndex(recordIndex + 2));
    m_size.Reset(new LeaderboardUpload(m_service, board, record.GetShownRating(),
                                       static_cast<int32_t>(record.GetMatchesPlayed())));
    // The combined board gets the rounded mean of the three shown ratings and the match total over
    // all sizes.
    m_combined.Reset(new LeaderboardUpload(m_service, kCombinedBoard, GetCombinedRating(ratings),
                                           static_cast<int32_t>(GetTotalMatches(ratings))));
}

RatingUploads::State LeaderboardRatingUploads::GetState() const
{
    // Before Start or after Reset both uploads are absent, which reads as Idle.
    if (!m_size || !m_combined)
        return State::Idle;
    // One failed upload makes the whole state Failed, even if the other is still running.
    if (m_size->HasFailed() || m_combined->HasFailed())
        return State::Failed;
    return m_size->IsDone() && m_combined->IsDone() ? State::Succeeded : State::Running;
}

void LeaderboardRatingUploads::Reset()
{
    m_size.Reset();
    m_combined.Reset();
}
