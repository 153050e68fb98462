#pragma once

#include <cstdint>

#include "game/match/board/RatingRecordSet.h"

// How ratings map to match sizes and leaderboards.

// The record index of a match size: 2, 3, 4 players -> 0, 1, 2; any other
// count 3, which is no record.
uint32_t GetRatingIndex(uint32_t players);
// The leaderboard of a match size: players - 1 ("Combined" is board 0).
uint32_t GetLeaderboardIndex(uint32_t players);
// The mean of the three shown ratings, rounded.
uint16_t GetCombinedRating(const RatingRecordSet& ratings);
// The ranked matches of all three sizes.
uint32_t GetTotalMatches(const RatingRecordSet& ratings);
