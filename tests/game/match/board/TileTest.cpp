/*
 * Exercises a single tile: its neutral starting values, the present, collapsing and gone states,
 * what Remove and ClearContents wipe and what they keep, and the adding and removing of the three
 * buildings. Fill and ExpectEmptyAndNeutral work as a pair. Fill sets every field to a value that
 * differs from its default, so that after a clearing call each field shows whether it was wiped or
 * kept.
 */
#include "game/match/board/Tile.h"

#include <gtest/gtest.h>

namespace
{
// A present, owned tile with soldiers, all three buildings and shells.
void Fill(Tile& tile)
{
    tile.SetState(kTileStatePresent);
    tile.SetLayers(3);
    tile.SetOwner(2);
    tile.SetTotalSoldiers(7);
    tile.SetActiveSoldiers(4);
    tile.SetSoldiersBuiltThisTurn(5);
    tile.SetDestructible(false);
    tile.SetInCollapseChain(true);
    tile.SetHarvestMark();
    tile.SetName("Tile_007");
    tile.AddBarrack();
    tile.AddHarvester();
    tile.AddCannon();
    tile.SetTotalShells(3);
    tile.SetActiveShells(2);
}

// No owner, no soldiers, no buildings.
void ExpectEmptyAndNeutral(const Tile& tile)
{
    EXPECT_FALSE(tile.IsOwned());
    EXPECT_EQ(tile.GetOwner(), 0);
    EXPECT_EQ(tile.GetTotalSoldiers(), 0u);
    EXPECT_EQ(tile.GetActiveSoldiers(), 0u);
    EXPECT_FALSE(tile.HasBarrack() || tile.HasHarvester() || tile.HasCannon());
}
} // namespace

TEST(Tile, NewTileIsEmptyAndNeutral)
{
    Tile tile(4, TilePosition{1, 2}, kTileStateGone);
    EXPECT_EQ(tile.GetIndex(), 4u);
    EXPECT_EQ(tile.GetPosition(), (TilePosition{1, 2}));
    EXPECT_EQ(tile.GetState(), kTileStateGone);
    EXPECT_EQ(tile.GetLayers(), 0u);
    ExpectEmptyAndNeutral(tile);
    EXPECT_TRUE(tile.IsDestructible());
    EXPECT_FALSE(tile.IsInCollapseChain());
    EXPECT_FALSE(tile.GetHarvestMark());
    EXPECT_TRUE(tile.GetName() == "n/a");
}

TEST(Tile, StateTransitionsThroughCollapse)
{
    Tile tile(0, TilePosition{0, 0}, kTileStateGone);
    tile.SetState(kTileStatePresent);
    EXPECT_EQ(tile.GetState(), kTileStatePresent);
    tile.MarkCollapsing();
    EXPECT_EQ(tile.GetState(), kTileStateCollapsing);
    tile.Remove();
    EXPECT_EQ(tile.GetState(), kTileStateGone);

    // Remove does not need the collapsing state first: a present tile goes straight to gone.
    Tile removedWhilePresent(1, TilePosition{0, 1}, kTileStatePresent);
    removedWhilePresent.Remove();
    EXPECT_EQ(removedWhilePresent.GetState(), kTileStateGone);
}

TEST(Tile, RemoveEmptiesTheTileButKeepsCountsMarksAndName)
{
    Tile tile(0, TilePosition{0, 0}, kTileStateGone);
    Fill(tile);
    // Remove wipes the layers, owner, soldiers and buildings. It keeps the built-this-turn count
    // of 5, the destructible and collapse-chain flags, the harvest mark and the name that Fill
    // set.
    tile.Remove();
    EXPECT_EQ(tile.GetState(), kTileStateGone);
    EXPECT_EQ(tile.GetLayers(), 0u);
    ExpectEmptyAndNeutral(tile);
    EXPECT_EQ(tile.GetSoldiersBuiltThisTurn(), 5u);
    EXPECT_FALSE(tile.IsDestructible());
    EXPECT_TRUE(tile.IsInCollapseChain());
    EXPECT_TRUE(tile.GetHarvestMark());
    EXPECT_TRUE(tile.GetName() == "Tile_007");
}

TEST(Tile, ClearContentsLeavesANeutralTileWithItsLayers)
{
    Tile tile(0, TilePosition{0, 0}, kTileStateGone);
    Fill(tile);
    // Unlike Remove, ClearContents leaves the state present and the 3 layers in place; only the
    // owner, soldiers and buildings go.
    tile.ClearContents();
    EXPECT_EQ(tile.GetState(), kTileStatePresent);
    EXPECT_EQ(tile.GetLayers(), 3u);
    ExpectEmptyAndNeutral(tile);
}

TEST(Tile, BuildingsAreReplacedAndRemoved)
{
    Tile tile(0, TilePosition{0, 0}, kTileStatePresent);
    tile.AddCannon();
    tile.SetCannonActive(true);
    tile.SetTotalShells(3);
    tile.SetActiveShells(3);
    tile.SetShellsBuiltThisTurn(1);
    // Adding a cannon where one already stands rebuilds it. The active flag and the three shell
    // counts set just above all return to 0.
    tile.AddCannon();
    EXPECT_TRUE(tile.HasCannon());
    EXPECT_FALSE(tile.IsCannonActive());
    EXPECT_EQ(tile.GetTotalShells(), 0u);
    EXPECT_EQ(tile.GetActiveShells(), 0u);
    EXPECT_EQ(tile.GetShellsBuiltThisTurn(), 0u);

    // Removing a building that is not there changes nothing, and the cannon stays.
    tile.RemoveHarvester(); // none there: nothing happens
    EXPECT_FALSE(tile.HasHarvester());
    EXPECT_TRUE(tile.HasCannon());

    tile.AddHarvester();
    tile.SetHarvesterActive(true);
    // A barrack added after the harvester starts inactive and leaves the harvester's active flag
    // as it was. Removing the cannon likewise touches no other building.
    tile.AddBarrack();
    EXPECT_TRUE(tile.IsHarvesterActive());
    EXPECT_FALSE(tile.IsBarrackActive());
    tile.RemoveCannon();
    EXPECT_FALSE(tile.HasCannon());
    EXPECT_TRUE(tile.HasHarvester());
}
