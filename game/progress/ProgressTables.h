#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/Vector.h"

// What the progress records and trackers need of the level tables, taken
// from the loaded tables once (FromLoadedTables) or made by hand in tests.
struct CampaignEntry
{
    int32_t levelIndex = 0;
    int32_t pointsRequired = 0;
    String levelName;
};

struct ProgressTables
{
    int32_t levelCount = 0;
    // The campaign maps in campaign order.
    Vector<CampaignEntry> campaign;
    // The room maps of each size (ListMapsForPlayerCount): index 0 for
    // amount 1 (two players), 1 three, 2 four players.
    Vector<int32_t> roomMaps[3];

    // Empty tables when none are loaded.
    static ProgressTables FromLoadedTables();

    // The first campaign map whose level is levelIndex; false when none.
    bool FindCampaignMapOfLevel(int32_t levelIndex, int32_t& campaignIndex) const;
};
