#pragma once

#include "Core/String.h"
#include "Core/Vector.h"
#include "game/match/rules/CampaignMap.h"
#include "game/match/rules/LevelMapProperties.h"
#include "game/match/rules/TutorialMap.h"

class ResourceGroup;

// The level tables: every level map ("levels_info" in scope "LevelsInfo"), the
// campaign ("campaign_info" in "CampaignInfo") and the tutorial
// ("tutorial_info" in "TutorialInfo").

// The largest board: width x height positions.
constexpr int32_t kMaxBoardPositions = 121;

// Registers the seven level-table types: tile records, level maps, the levels
// table, campaign maps, the campaign table, tutorial maps, the tutorial table.
void RegisterLevelTableTypes();

// Fetches and checks the three tables. Each must exist with its type; every
// entry must be there; every level map must have 2 to 4 seats and at most 121
// positions, and name each position exactly once with a tile record whose name
// ends in its own number 001-121 and whose owner is neutral or one of its
// seats; every campaign and tutorial entry must name a
// level of the levels table and give every seat of it a value. On success the
// tables' slots are filled; otherwise they are emptied and failure names the
// object and the fault.
bool TryLoadLevelTables(const ResourceGroup* group, String& failure);

// TryLoadLevelTables at start-up: a failure is a fatal error naming the fault.
void LoadLevelTables(const ResourceGroup* group);

// The loaded tables; the level with index i is element i of GetLevelsInfo.
const Vector<LevelMapProperties*>& GetLevelsInfo();
const Vector<CampaignMap*>& GetCampaignInfo();
const Vector<TutorialMap*>& GetTutorialInfo();

// The maps that rooms play are the first 3 x MapCount() entries of the levels
// table, MapCount() per size. A player amount code names a size: 1 two, 2
// three, 3 four players.
constexpr int32_t MapCount()
{
    return 12;
}
// The player count of an amount code (1-3 give 2-4; any other 0).
int32_t PlayerCountOfAmount(int32_t amount);
// The level indices among the room maps (the first 3 x MapCount() levels)
// whose player count is that of the amount code; empty for any other code.
Vector<int32_t> ListMapsForPlayerCount(int32_t amount);

// The tile number a tile name ends in (its last three characters, 001-121),
// or 0 when it does not end in such a number.
int32_t TileNumberOfName(const String& name);
