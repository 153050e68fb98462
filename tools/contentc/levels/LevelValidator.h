#pragma once

#include "tools/contentc/levels/Diagnostic.h"
#include "tools/contentc/levels/LevelModel.h"

namespace ContentLevels
{

// Checks level data against what the game, its tables and its computer player rely
// on. Every broken rule adds an error naming the file and line; nothing is changed.
class LevelValidator
{
public:
    // One map: board size (at most 121 positions), 2-4 seats, a record with a uniquely
    // numbered name ("...001" to "...121") for every position, every seat's start
    // (a present tile of its own with a building or soldiers), and sane tile contents.
    static void ValidateMap(const LevelMap& map, Diagnostics& errors);

    // Everything: each map, then the room, campaign and tutorial tables and the
    // localised names.
    static void ValidateSet(const LevelSet& set, Diagnostics& errors);

    // The faction a campaign's person plays: levels 0-5 Freemen, 6-11 Pirates,
    // 12-17 Cartel, 18-23 Empire.
    static int CampaignFaction(int campaignIndex);
};

} // namespace ContentLevels
