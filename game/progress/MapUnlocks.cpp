/*
 * Maps campaign indices to bands of six, steps the winning streak from band 1 onward, and filters
 * the room maps of amount codes 1 to 3 by their unlock state.
 */
#include "game/progress/MapUnlocks.h"

#include "game/progress/PlayerProgress.h"
#include "game/progress/ProgressTables.h"

int32_t CampaignBandStart(int32_t band)
{
    // Band 0 starts at 0, band 2 at 6, band 3 at 12 and band 1 at 18; any other band number falls
    // to 0.
    switch (band)
    {
    case 2:
        return 6;
    case 3:
        return 12;
    case 1:
        return 18;
    default:
        return 0;
    }
}

int32_t CampaignLevelBand(int32_t campaignIndex)
{
    if (campaignIndex < 6)
        return 0;
    if (campaignIndex < 12)
        return 2;
    if (campaignIndex < 18)
        return 3;
    // Every index from 18 upward falls in band 1; for example, 25 gives 1.
    return 1;
}

int32_t NextWinningStreak(int32_t streak, int32_t campaignIndex)
{
    const int32_t first = CampaignBandStart(1);
    if (campaignIndex < first)
        return streak;
    if (campaignIndex == first)
        return 1;
    // The streak continues only when this map directly follows the run. With first at 18 and a
    // streak of 2, winning map 20 gives 3, while winning map 22 gives 0.
    if (campaignIndex - streak == first)
        return streak + 1;
    return 0;
}

Vector<int32_t> ListUnlockedMapsForPlayerCount(const PlayerProgress& progress, const ProgressTables& tables,
                                               int32_t amount)
{
    Vector<int32_t> maps;
    // Codes outside 1-3 give an empty list; code n uses roomMaps[n - 1].
    if (amount < 1 || amount > 3)
        return maps;
    for (int32_t level : tables.roomMaps[amount - 1])
        if (progress.IsLevelUnlocked(level))
            maps.PushBack(level);
    return maps;
}

bool AllMapsUnlockedForPlayerCount(const PlayerProgress& progress, const ProgressTables& tables,
                                   int32_t amount)
{
    // An out-of-range code reports false.
    if (amount < 1 || amount > 3)
        return false;
    for (int32_t level : tables.roomMaps[amount - 1])
        if (!progress.IsLevelUnlocked(level))
            return false;
    return true;
}
