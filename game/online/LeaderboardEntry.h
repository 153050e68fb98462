#pragma once

#include "Core/WString.h"

#include <cstdint>

// One downloaded score: the member, its persona name (empty while unknown),
// its 1-based global rank, score and detail.
struct LeaderboardEntry
{
    uint64_t steamId = 0;
    WString name;
    int32_t rank = 0;
    int32_t score = 0;
    int32_t detail = 0;
};
