/*
 * Maps match sizes to record and board indexes and builds the combined rating and match total from
 * the three records.
 */
#include "game/online/ratings/RatingRules.h"

uint32_t GetRatingIndex(uint32_t players)
{
    // Example: 3 players gives record 1, and 5 players gives kRecordCount, an index no record has.
    return players >= 2 && players <= 4 ? players - 2 : RatingRecordSet::kRecordCount;
}

uint32_t GetLeaderboardIndex(uint32_t players)
{
    return players - 1;
}

uint16_t GetCombinedRating(const RatingRecordSet& ratings)
{
    float sum = 0.0f;
    for (uint32_t i = 0; i < RatingRecordSet::kRecordCount; ++i)
        sum += static_cast<float>(ratings.Get(i).GetShownRating());
    // The mean is rounded half up: shown ratings 1000, 1001 and 1001 average 1000.67 and give
    // 1001.
    const float mean = sum / 3.0f;
    return static_cast<uint16_t>(mean + 0.5f);
}

uint32_t GetTotalMatches(const RatingRecordSet& ratings)
{
    uint32_t total = 0;
    for (uint32_t i = 0; i < RatingRecordSet::kRecordCount; ++i)
        total += ratings.Get(i).GetMatchesPlayed();
    return total;
}
