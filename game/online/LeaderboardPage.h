#pragma once

#include "Core/Vector.h"
#include "game/online/LeaderboardEntry.h"

#include <cstdint>

// One page of a board as the scoreboard shows it: the page number (global
// views) or its place among the friends pages, and at most a page of entries.
struct LeaderboardPage
{
    int32_t key = 0;
    Vector<LeaderboardEntry> entries;
};
