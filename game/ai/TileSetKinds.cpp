/*
 * Maps each set kind to a fixed pair of strings, an identifier name and a readable display text,
 * by using the enum value as the row index into one static table per family. Each getter looks up
 * the kind through one bounds-checked helper and returns the field it wants, or null when the
 * value falls outside its table.
 */
#include "game/ai/TileSetKinds.h"

#include <cstddef>

namespace
{

// One row per enumerator: name is spelled like the enumerator and text is what a developer view
// shows. Both point at string literals, so the returned pointers stay valid for the whole program.
struct SetText
{
    const char* name;
    const char* text;
};

// Rows follow GlobalSetKind's order exactly, twelve in all, because the enum value is the row
// index; adding an enumerator without adding a row at the same place shifts every later text onto
// the wrong kind.
const SetText kGlobalTexts[] = {
    {"TilesAlive", "All alive tiles (TilesAlive)"},
    {"TilesCritical", "All critical tiles (TilesCritical)"},
    {"TilesDying", "All dying tiles (TilesDying)"},
    {"TilesNonDying", "All non-dying tiles (TilesNonDying)"},
    {"TilesIslands", "All tiles defining islands (TilesIslands)"},
    {"TilesIslandSeeds", "All first tiles defining of islands (TilesIslandSeeds)"},
    {"TilesWithHarvester", "All tiles with a harvester (TilesWithHarvester)"},
    {"TilesUndefendableByActivePlayer", "All tiles that enemies from the active player can succesfully "
                                        "takeover (TilesUndefendableByActivePlayer)"},
    {"TilesSoldierUndefendableByActivePlayer",
     "All tiles that enemies from the active player can succesfully takeover on foot "
     "(TilesSoldierUndefendableByActivePlayer)"},
    {"TilesRetakableByActivePlayer", "All tiles that enemies from the active player can succesfully takeover "
                                     "but player can retake on next turn (TilesRetakableByActivePlayer)"},
    {"TilesSoldierRetakableByActivePlayer",
     "All tiles that enemies from the active player can succesfully takeover on foot but player can retake "
     "on next turn (TilesSoldierRetakableByActivePlayer)"},
    {"TilesSafe", "All tiles at a safe height (TilesSafe)"},
};

// Rows in PlayerSetKind order, sixteen in all, one per enumerator before Count.
const SetText kPlayerTexts[] = {
    {"TilesOwnedBy", "All tiles owned by player (TilesOwnedBy)"},
    {"TilesGrownOwnedBy", "All tiles next to tiles owned by player (TilesGrownOwnedBy)"},
    {"TilesCriticalOwnedBy", "Critical tiles owned by player (TilesCriticalOwnedBy)"},
    {"TilesDyingOwnedBy", "Dying tiles owned by player (TilesDyingOwnedBy)"},
    {"TilesNonDyingOwnedBy", "Non-dying tiles owned by player (TilesNonDyingOwnedBy)"},
    {"TilesReachingNonDyingBy", "All (dying) tiles that the player's soldiers can reach an owned (distant) "
                                "nondying tile from (TilesReachingNonDyingBy)"},
    {"TilesIslandsWith", "Tiles of islands (partially) owned by player (TilesIslandsWith)"},
    {"TilesIslandSeedsWith", "First tiles of islands (partially) owned by player (TilesIslandSeedsWith)"},
    {"TilesUnderSoldierThreatBy", "All tiles threatened by player's soldiers (TilesUnderSoldierThreatBy)"},
    {"TilesUnderCannonThreatFor",
     "All tiles threatened by other players' cannons (TilesUnderCannonThreatFor)"},
    {"TilesUnderShellThreatFor", "All tiles threatened by other players' shells (TilesUnderShellThreatFor)"},
    {"TilesUnderPowerHarvestThreatFor",
     "All tiles threatened by other players' powerharvesters (TilesUnderPowerHarvestThreatFor)"},
    {"TilesUnderDestructionThreatFor",
     "All tiles threatened by other players' powerharvesters or shells (TilesUnderDestructionThreatFor)"},
    {"TilesOnRegionBorderOf", "All tiles of player bordering other regions (TilesOnRegionBorderOf)"},
    {"TilesJustOutsideRegionBorderOf",
     "All tiles just outside player's own regions (TilesJustOutsideRegionBorderOf)"},
    {"TilesWithConstructablesOf",
     "All tiles with buildings and/or soldiers owned by player (TilesWithConstructablesOf)"},
};

// Rows in UnitSetKind order, eleven in all; unlike the other tables, these texts carry no
// bracketed set name.
const SetText kUnitTexts[] = {
    {"TilesWithActiveSoldiersOf", "Tiles with player's active soldiers"},
    {"TilesWithActiveHarvestersOf", "Tiles with player's active harvesters"},
    {"TilesWithActiveBarracksOf", "Tiles with player's active barracks"},
    {"TilesWithActiveCannonsOf", "Tiles with player's active cannons"},
    {"TilesWithActiveShellsOf", "Tiles with player's active shells"},
    {"TilesWithSoldiersOf", "Tiles with player's soldiers"},
    {"TilesWithHarvestersOf", "Tiles with player's harvesters"},
    {"TilesWithBarracksOf", "Tiles with player's barracks"},
    {"TilesWithCannonsOf", "Tiles with player's cannons"},
    {"TilesWithShellsOf", "Tiles with player's shells"},
    {"TilesWithSoldiersBuiltOf", "Tiles capable of building player's soldiers"},
};

// Rows in PerTileSetKind order; these sets are asked for with a tile rather than a player slot.
const SetText kTileTexts[] = {
    {"TilesReachableOnFoot", "All tiles reachable by walking from tile (TilesReachableOnFoot)"},
    {"TilesUnderCannonThreat", "All tiles threatened by cannon on tile (TilesUnderCannonThreat)"},
    {"TilesUnderCompetingCannonThreat",
     "All tiles threatened by competing cannons of cannon on tile (TilesUnderCompetingCannonThreat)"},
};

// Converts the kind to size_t and returns null when the result is N or more. A negative value
// wraps to a huge size_t and fails the same test, and Count itself equals N, so
// GlobalSetKind::Count (12) and -1 both give null.
template <typename Kind, size_t N> const SetText* Find(const SetText (&table)[N], Kind kind)
{
    const auto i = static_cast<size_t>(kind);
    return i < N ? &table[i] : nullptr;
}

} // namespace

// Each getter returns a pointer into a static table, never a copy, and passes the helper's null on
// unchanged.
const char* GetSetName(GlobalSetKind kind)
{
    const SetText* entry = Find(kGlobalTexts, kind);
    return entry ? entry->name : nullptr;
}

// Reads the same row as GetSetName for this kind, so the name and text of one kind always come
// from one table entry.
const char* GetSetDisplayText(GlobalSetKind kind)
{
    const SetText* entry = Find(kGlobalTexts, kind);
    return entry ? entry->text : nullptr;
}

// Player-set rows; the slot that a set is computed for plays no part in its name or text.
const char* GetSetName(PlayerSetKind kind)
{
    const SetText* entry = Find(kPlayerTexts, kind);
    return entry ? entry->name : nullptr;
}

const char* GetSetDisplayText(PlayerSetKind kind)
{
    const SetText* entry = Find(kPlayerTexts, kind);
    return entry ? entry->text : nullptr;
}

const char* GetSetName(UnitSetKind kind)
{
    const SetText* entry = Find(kUnitTexts, kind);
    return entry ? entry->name : nullptr;
}

// A view that wants the identifier of a unit set must call GetSetName, because these texts leave
// it out.
const char* GetSetDisplayText(UnitSetKind kind)
{
    const SetText* entry = Find(kUnitTexts, kind);
    return entry ? entry->text : nullptr;
}

const char* GetSetName(PerTileSetKind kind)
{
    const SetText* entry = Find(kTileTexts, kind);
    return entry ? entry->name : nullptr;
}

const char* GetSetDisplayText(PerTileSetKind kind)
{
    const SetText* entry = Find(kTileTexts, kind);
    return entry ? entry->text : nullptr;
}
