#pragma once

#include <cstdint>

// The named sets of a snapshot (TileSets), by family.

enum class GlobalSetKind : int32_t
{
    TilesAlive = 0,
    TilesCritical,
    TilesDying,
    TilesNonDying,
    TilesIslands,
    TilesIslandSeeds,
    TilesWithHarvester,
    TilesUndefendableByActivePlayer,
    TilesSoldierUndefendableByActivePlayer,
    TilesRetakableByActivePlayer,
    TilesSoldierRetakableByActivePlayer,
    TilesSafe,
    Count
};

enum class PlayerSetKind : int32_t
{
    TilesOwnedBy = 0,
    TilesGrownOwnedBy,
    TilesCriticalOwnedBy,
    TilesDyingOwnedBy,
    TilesNonDyingOwnedBy,
    TilesReachingNonDyingBy,
    TilesIslandsWith,
    TilesIslandSeedsWith,
    TilesUnderSoldierThreatBy,
    TilesUnderCannonThreatFor,
    TilesUnderShellThreatFor,
    TilesUnderPowerHarvestThreatFor,
    TilesUnderDestructionThreatFor,
    TilesOnRegionBorderOf,
    TilesJustOutsideRegionBorderOf,
    TilesWithConstructablesOf,
    Count
};

// A player's owned tiles whose unit field of the same number is not 0.
enum class UnitSetKind : int32_t
{
    TilesWithActiveSoldiersOf = 0,
    TilesWithActiveHarvestersOf,
    TilesWithActiveBarracksOf,
    TilesWithActiveCannonsOf,
    TilesWithActiveShellsOf,
    TilesWithSoldiersOf,
    TilesWithHarvestersOf,
    TilesWithBarracksOf,
    TilesWithCannonsOf,
    TilesWithShellsOf,
    TilesWithSoldiersBuiltOf,
    Count
};

enum class PerTileSetKind : int32_t
{
    TilesReachableOnFoot = 0,
    TilesUnderCannonThreat,
    TilesUnderCompetingCannonThreat,
    Count
};

// Names and display texts of the sets, for developer views; null for an unknown kind.
const char* GetSetName(GlobalSetKind kind);
const char* GetSetName(PlayerSetKind kind);
const char* GetSetName(UnitSetKind kind);
const char* GetSetName(PerTileSetKind kind);
const char* GetSetDisplayText(GlobalSetKind kind);
const char* GetSetDisplayText(PlayerSetKind kind);
const char* GetSetDisplayText(UnitSetKind kind);
const char* GetSetDisplayText(PerTileSetKind kind);
