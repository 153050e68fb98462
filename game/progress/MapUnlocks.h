#pragma once

#include <cstdint>

#include "Core/Vector.h"

class PlayerProgress;
struct ProgressTables;

// Campaign bands, not in map order: band 0 maps 0-5, band 2 maps 6-11,
// band 3 maps 12-17, band 1 maps 18 on.
int32_t CampaignBandStart(int32_t band);
int32_t CampaignLevelBand(int32_t campaignIndex);

// The campaign wins in a row from the first map of band 1 on that earn the
// title Crusader.
constexpr int32_t WinningStreakGoal()
{
    return 6;
}

// The streak after winning campaign map index with streak s: unchanged below
// band 1; 1 on its first map; s + 1 on the map right after the ones won in a
// row; 0 on any other.
int32_t NextWinningStreak(int32_t streak, int32_t campaignIndex);

// The room maps of an amount code (1-3) that the progress has unlocked.
Vector<int32_t> ListUnlockedMapsForPlayerCount(const PlayerProgress& progress, const ProgressTables& tables,
                                               int32_t amount);
// Whether every room map of that amount code is unlocked.
bool AllMapsUnlockedForPlayerCount(const PlayerProgress& progress, const ProgressTables& tables,
                                   int32_t amount);
