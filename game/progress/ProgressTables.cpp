/*
 * Copies what the progress code needs out of the loaded level and campaign tables into a plain
 * value, and searches its campaign list by level index.
 */
#include "game/progress/ProgressTables.h"

#include "game/match/rules/CampaignInfo.h"
#include "game/match/rules/LevelTables.h"
#include "game/match/rules/LevelsInfo.h"

ProgressTables ProgressTables::FromLoadedTables()
{
    ProgressTables tables;
    // Both tables must be loaded. If either is missing, the result is all empty, with levelCount 0
    // and no campaign maps.
    if (LevelsInfo::GetLoaded() == nullptr || CampaignInfo::GetLoaded() == nullptr)
        return tables;
    // The amount runs from 1 to 3 and is stored at amount - 1, so roomMaps[0] through roomMaps[2].
    for (int32_t amount = 1; amount <= 3; ++amount)
        tables.roomMaps[amount - 1] = ListMapsForPlayerCount(amount);
    tables.levelCount = static_cast<int32_t>(GetLevelsInfo().Size());
    for (const CampaignMap* map : GetCampaignInfo())
    {
        CampaignEntry entry;
        // A null map, or one without a level, still adds an entry, with level index 0 and an empty
        // name, so campaign indices stay aligned with the campaign order.
        if (map != nullptr && map->GetLevel() != nullptr)
        {
            entry.levelIndex = map->GetLevel()->GetIndex();
            entry.levelName = map->GetLevel()->GetName();
        }
        entry.pointsRequired = map != nullptr ? map->GetEmoPointsRequired() : 0;
        tables.campaign.PushBack(entry);
    }
    return tables;
}

bool ProgressTables::FindCampaignMapOfLevel(int32_t levelIndex, int32_t& campaignIndex) const
{
    // A linear scan that stops at the first match, so if several maps share a level, the earliest
    // index wins.
    for (uint32_t i = 0; i < campaign.Size(); ++i)
        if (campaign[i].levelIndex == levelIndex)
        {
            campaignIndex = static_cast<int32_t>(i);
            return true;
        }
    return false;
}
