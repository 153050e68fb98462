#pragma once

#include <cstdint>

// What the HUD last heard for one tile's information (soldier and shell
// counts, visibilities), each value with a flag saying it is still to be
// sent, and whether the tile's harvest display runs.
struct HudTileInfo
{
    explicit HudTileInfo(uint32_t index) : tileIndex(index) {}

    uint32_t tileIndex;
    bool tileInfoVisible = false;
    bool tileInfoPending = false;
    bool cannonInfoVisible = false;
    bool cannonInfoPending = false;
    uint32_t activeSoldiers = 0;
    bool activeSoldiersPending = false;
    uint32_t totalSoldiers = 0;
    bool totalSoldiersPending = false;
    uint32_t activeShells = 0;
    bool activeShellsPending = false;
    uint32_t totalShells = 0;
    bool totalShellsPending = false;
    bool harvestShown = false;
};
