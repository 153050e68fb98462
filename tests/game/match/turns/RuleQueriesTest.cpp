/*
 * Tests the match's rule queries against the fixture's 20-tile board, where tiles 8 and 11 are
 * gone. ReachableTiles builds a TileRangeSet for each range type, and the match keeps its own
 * range set, target list and cannon-ring targets. CanPerformTileAction, MaxShellsToBuild,
 * MaxSoldiersToBuild and MovableSoldiers are driven through price, storage, per-turn and ownership
 * limits. The Clamp calls write clamped counts back onto the player. The helpers turn a range set
 * into an ordered tile-to-value map, so each expected set is written as "taxi everywhere, walk on
 * these" and compared whole.
 */
#include "game/match/turns/RuleQueries.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "game/match/MatchRulesFixture.h"
#include "game/match/events/BuildShellEvent.h"
#include "game/match/events/EndTurnEvent.h"
#include "game/match/events/MoveUnitsEvent.h"
#include "game/match/events/StartTurnEvent.h"

namespace
{
using RangeMap = std::map<uint32_t, uint32_t>;

// Collects each tile and its value into an ordered map, so two sets compare equal whatever order
// ForEach visits the tiles in.
RangeMap ToMap(const TileRangeSet& set)
{
    RangeMap result;
    set.ForEach([&result](uint32_t tile, uint32_t info) { result[tile] = info; });
    return result;
}

// Every present tile but the listed ones and the start, with value 1.
RangeMap Taxi(std::initializer_list<uint32_t> except, uint32_t start)
{
    // Gone tiles 8 and 11 and the start never appear. For example, Taxi({0, 2}, 1) yields the
    // other 15 present tiles.
    RangeMap result;
    for (uint32_t i = 0; i < 20; ++i)
    {
        if (i != 8 && i != 11 && i != start && std::find(except.begin(), except.end(), i) == except.end())
            result[i] = kRangeTaxi;
    }
    return result;
}

// Assignment overwrites entries, so the listed tiles replace their taxi value with info instead of
// being added twice.
RangeMap With(RangeMap base, std::initializer_list<uint32_t> tiles, uint32_t info)
{
    for (uint32_t tile : tiles)
        base[tile] = info;
    return base;
}

class RuleQueriesTest : public MatchRulesFixture
{
};

class ShortWalkTest : public MatchRulesFixture
{
protected:
    // Set in the constructor so the value is in place before the fixture's SetUp runs.
    ShortWalkTest() { freeRoamingRange = 1; }
};

class UnlimitedWalkTest : public MatchRulesFixture
{
protected:
    UnlimitedWalkTest() { freeRoamingRange = 0; }
};
} // namespace

// Walking range 3, cannon ring 2-3. Each row: start, range type, the set.
TEST_F(RuleQueriesTest, ReachableTilesOfEveryRangeType)
{
    // The tiles at distance 2 or 3 from tile 9. Every cannon ring variant must produce this same
    // set.
    const RangeMap ring9 = With({}, {0, 1, 2, 3, 6, 7, 14, 15, 16, 17, 18, 19}, kRangeCannon);
    const struct
    {
        const char* name;
        uint32_t start;
        uint32_t type;
        RangeMap expected;
    } cases[] = {
        // Own tiles 5, 9, 13 through own tiles (13 is three steps away), the
        // start's present neighbours 0, 2, 4; every other present tile by taxi.
        {"soldier moves", 1, kRangeSoldierMove,
         With(Taxi({0, 2, 4, 5, 9, 13}, 1), {0, 2, 4, 5, 9, 13}, kRangeWalk)},
        // Enemy tiles: present neighbours walk, the rest taxi.
        {"soldier moves among enemies", 3, kRangeSoldierMove,
         With(Taxi({2, 6, 7}, 3), {2, 6, 7}, kRangeWalk)},
        // Distance 2-3 from 9, gone 8 and 11 crossed but never added.
        {"cannon ring", 9, kRangeCannonRing, ring9},
        {"cannon ring (check)", 9, kRangeCannonRingCheck, ring9},
        {"cannon ring (waiting)", 9, kRangeCannonRingWait, ring9},
        {"adjacent", 9, kRangeAdjacentTiles, With({}, {4, 5, 10, 12, 13}, kRangeAdjacent)},
        // Neighbours of 10, then the one-layer tiles beyond one-layer 6 and 14.
        {"collapse chain", 10, kRangeCollapseChain, With({}, {5, 6, 7, 9, 13, 14, 15, 19}, kRangeAdjacent)},
        {"collapse chain from a tall tile", 5, kRangeCollapseChain,
         With({}, {1, 2, 4, 6, 7, 9, 10}, kRangeAdjacent)},
        // 14, 15, 19 lie beyond gone 11: not connected.
        {"one-layer chain", 6, kRangeOneLayerChain, With({}, {7}, kRangeAdjacent)},
        {"one-layer chain from a tall tile", 5, kRangeOneLayerChain, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh set is asked for each row; ASSERT stops a row whose type returned no set.
        OwnerPtr<TileRangeSet> set = ReachableTiles(*match, &T(c.start), c.type);
        ASSERT_TRUE(set);
        EXPECT_EQ(c.expected, ToMap(*set));
    }
    // Type 0, type 8 and an all-ones type give no set, and neither does a null start tile.
    for (uint32_t type : {0u, 8u, 0xFFFFFFFFu})
        EXPECT_FALSE(ReachableTiles(*match, &T(1), type)) << type;
    EXPECT_FALSE(ReachableTiles(*match, nullptr, kRangeAdjacentTiles));
}

// Tile 4 is owned by no one, but its owner field reads 0, the owner of 1, 5, 9
// and 13. Soldiers on it step onto its present neighbours only; the field
// opens no territory beyond them.
TEST_F(RuleQueriesTest, SoldierMovesFromAnUnownedTileStopAtItsNeighbours)
{
    ASSERT_FALSE(T(4).IsOwned());
    ASSERT_EQ(0, T(4).GetOwner());
    OwnerPtr<TileRangeSet> set = ReachableTiles(*match, &T(4), kRangeSoldierMove);
    ASSERT_TRUE(set);
    // Only the present neighbours 0, 1, 5 and 9 are walked. Tile 13, reached from tile 1 in the
    // first test, is taxi-only here.
    EXPECT_EQ(With(Taxi({0, 1, 5, 9}, 4), {0, 1, 5, 9}, kRangeWalk), ToMap(*set));
}

// With a walking range of 1 no own tile is enqueued: own neighbours are added
// directly and own tiles further away need a taxi.
TEST_F(ShortWalkTest, OwnNeighboursOnly)
{
    OwnerPtr<TileRangeSet> set = ReachableTiles(*match, &T(1), kRangeSoldierMove);
    ASSERT_TRUE(set);
    EXPECT_EQ(With(Taxi({0, 2, 4, 5}, 1), {0, 2, 4, 5}, kRangeWalk), ToMap(*set));
}

// A walking range of 0 sets no depth limit.
TEST_F(UnlimitedWalkTest, EveryConnectedOwnTile)
{
    OwnerPtr<TileRangeSet> set = ReachableTiles(*match, &T(5), kRangeSoldierMove);
    ASSERT_TRUE(set);
    // From tile 5 every connected own tile and present neighbour is walked with no depth cap,
    // including 13 and 10.
    EXPECT_EQ(With(Taxi({1, 2, 4, 6, 9, 10, 13}, 5), {1, 2, 4, 6, 9, 10, 13}, kRangeWalk), ToMap(*set));
}

// The match's range set drops taxi-only tiles when no taxi is left.
TEST_F(RuleQueriesTest, RangeSetWithoutTaxisKeepsWalkingTiles)
{
    // With one taxi, tile 19 is in range by taxi alone.
    P(0).SetTaxisAvailable(1);
    match->ComputeRangeSet(1, kRangeSoldierMove);
    ASSERT_TRUE(match->HasRangeSet());
    EXPECT_TRUE(match->IsInRangeSet(19));
    P(0).SetTaxisAvailable(0);
    match->ComputeRangeSet(1, kRangeSoldierMove);
    // With no taxis only the walked tiles remain, and the match's set holds 0 for each of them.
    EXPECT_EQ((RangeMap{{0, 0}, {2, 0}, {4, 0}, {5, 0}, {9, 0}, {13, 0}}), ToMap(*match->GetRangeSet()));

    // Targets: present tiles outside the set, but not the move source.
    P(0).SetMoveSource(&T(1));
    // Targets are the present tiles outside the set other than source 1. The 18 present tiles
    // minus 1, 0, 2, 4, 5, 9 and 13 leave these 11.
    match->CollectTargetsForRangeSet(0);
    ASSERT_TRUE(match->HasTargetList());
    const Vector<uint32_t>& targets = *match->GetTargetList();
    EXPECT_EQ((std::vector<uint32_t>{3, 6, 7, 10, 12, 14, 15, 16, 17, 18, 19}),
              std::vector<uint32_t>(targets.begin(), targets.end()));

    // As the range highlights read them.
    Vector<uint32_t> tiles;
    match->GetRangeSetTiles(tiles);
    EXPECT_EQ(6u, tiles.Size());
    // The cannon ring targets from tile 9 replace the earlier target list.
    match->CollectCannonRingTargets(0, T(9));
    EXPECT_EQ((std::vector<uint32_t>{4, 5, 9, 10, 12, 13}), // the cannon itself too
              std::vector<uint32_t>(match->GetTargetList()->begin(), match->GetTargetList()->end()));

    match->ClearRangeSet();
    EXPECT_FALSE(match->IsInRangeSet(0));
    // After ClearRangeSet an unknown type 99 builds nothing, so no set is held.
    match->ComputeRangeSet(1, 99);
    EXPECT_FALSE(match->HasRangeSet());
}

// Each row sets up tile 5 of player 0 (whose turn it is) and his credits.
TEST_F(RuleQueriesTest, CanPerformTileActionForEveryKind)
{
    using Setup = std::function<void(Tile&)>;
    // Each builder returns a setup for tile 5, applied after BuildBoard resets the board for the
    // row.
    const auto harvester = [](bool active)
    {
        return [active](Tile& t)
        {
            t.AddHarvester();
            t.SetHarvesterActive(active);
        };
    };
    const auto cannon = [](bool active, uint32_t shells, uint32_t activeShells, uint32_t built)
    {
        return [=](Tile& t)
        {
            t.AddCannon();
            t.SetCannonActive(active);
            t.SetTotalShells(shells);
            t.SetActiveShells(activeShells);
            t.SetShellsBuiltThisTurn(built);
        };
    };
    const auto barrack = [](bool active, uint32_t soldiers, uint32_t built)
    {
        return [=](Tile& t)
        {
            t.AddBarrack();
            t.SetBarrackActive(active);
            t.SetTotalSoldiers(soldiers);
            t.SetSoldiersBuiltThisTurn(built);
        };
    };
    const Setup bare = [](Tile&) {};
    const struct
    {
        const char* name;
        uint32_t kind;
        Setup setup;
        int32_t credits;
        bool expected;
    } cases[] = {
        {"harvest: active harvester", kActionManualHarvest, harvester(true), 0, true},
        {"harvest: inactive harvester", kActionManualHarvest, harvester(false), 0, false},
        {"harvest: no harvester", kActionManualHarvest, bare, 0, false},
        {"harvester: price", kActionBuildHarvester, bare, 5, true},
        {"harvester: one short", kActionBuildHarvester, bare, 4, false},
        {"harvester: one there", kActionBuildHarvester, harvester(false), 999, false},
        {"shell: room and price", kActionBuildShell, cannon(true, 8, 0, 8), 20, true},
        {"shell: one short", kActionBuildShell, cannon(true, 0, 0, 0), 19, false},
        {"shell: cannon full", kActionBuildShell, cannon(true, 9, 0, 0), 999, false},
        {"shell: over full", kActionBuildShell, cannon(true, 12, 0, 0), 999, false},
        {"shell: turn's maximum built", kActionBuildShell, cannon(true, 0, 0, 9), 999, false},
        {"shell: cannon inactive", kActionBuildShell, cannon(false, 0, 0, 0), 999, false},
        {"shell: no cannon", kActionBuildShell, bare, 999, false},
        {"cannon: price", kActionBuildCannon, bare, 25, true},
        {"cannon: one short", kActionBuildCannon, bare, 24, false},
        {"cannon: one there", kActionBuildCannon, cannon(false, 0, 0, 0), 999, false},
        {"soldier: room and price", kActionBuildSoldier, barrack(true, 15, 7), 2, true},
        {"soldier: one short", kActionBuildSoldier, barrack(true, 0, 0), 1, false},
        {"soldier: tile full", kActionBuildSoldier, barrack(true, 16, 0), 999, false},
        {"soldier: over full", kActionBuildSoldier, barrack(true, 20, 0), 999, false},
        {"soldier: turn's maximum built", kActionBuildSoldier, barrack(true, 0, 8), 999, false},
        {"soldier: barrack inactive", kActionBuildSoldier, barrack(false, 0, 0), 999, false},
        {"barrack: price", kActionBuildBarrack, bare, 10, true},
        {"barrack: one short", kActionBuildBarrack, bare, 9, false},
        {"barrack: one there", kActionBuildBarrack, barrack(false, 0, 0), 999, false},
        {"taxi: never a tile action", kActionBuyTaxi, barrack(true, 0, 0), 999, false},
        {"move: an active soldier", kActionMoveSoldiers, [](Tile& t) { t.SetActiveSoldiers(1); }, 0, true},
        {"move: soldiers that have acted", kActionMoveSoldiers, [](Tile& t) { t.SetTotalSoldiers(5); }, 0,
         false},
        {"fire: active cannon with a shell", kActionFireCannon, cannon(true, 1, 1, 0), 0, true},
        {"fire: no shell to fire", kActionFireCannon, cannon(true, 3, 0, 0), 0, false},
        {"fire: cannon inactive", kActionFireCannon, cannon(false, 3, 3, 0), 0, false},
        {"unknown kind", 9, barrack(true, 0, 0), 999, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The board is rebuilt every row so that one row's buildings and counts never leak into
        // the next.
        BuildBoard();
        c.setup(T(5));
        P(0).SetCredits(c.credits);
        EXPECT_EQ(c.expected, CanPerformTileAction(*match, &T(5), c.kind));
    }

    // Only the current player's present tiles.
    BuildBoard();
    P(0).SetCredits(999);
    EXPECT_TRUE(CanPerformTileAction(*match, &T(1), kActionBuildBarrack));
    // Tile 2 belongs to player 1, tile 0 is neutral, and a collapsing or null tile is refused even
    // with 999 credits.
    EXPECT_FALSE(CanPerformTileAction(*match, &T(2), kActionBuildBarrack)); // player 1's
    EXPECT_FALSE(CanPerformTileAction(*match, &T(0), kActionBuildBarrack)); // neutral
    T(1).MarkCollapsing();
    EXPECT_FALSE(CanPerformTileAction(*match, &T(1), kActionBuildBarrack));
    EXPECT_FALSE(CanPerformTileAction(*match, nullptr, kActionBuildBarrack));
    // Once player 1 is current, his own tile 2 passes.
    match->SetCurrentPlayer(1);
    P(1).SetCredits(999);
    EXPECT_TRUE(CanPerformTileAction(*match, &T(2), kActionBuildBarrack));
}

// Level data and rule values can leave a tile over a limit: the room left
// is 0, never a wrapped-round figure.
TEST_F(RuleQueriesTest, LimitsSaturateAtZero)
{
    T(5).AddCannon();
    T(5).SetCannonActive(true);
    T(5).AddBarrack();
    T(5).SetBarrackActive(true);
    P(0).SetCredits(999);

    const struct
    {
        const char* name;
        uint32_t shells, shellsBuilt, soldiers, soldiersBuilt;
        uint32_t maxShells, maxSoldiers;
    } cases[] = {
        {"room everywhere", 2, 3, 4, 1, 6, 7}, // min(7, 49, 6) shells; min(12, 499, 7) soldiers
        {"at the limits", 9, 0, 16, 0, 0, 0},
        {"over the stored limits", 12, 0, 20, 0, 0, 0},
        {"over the per-turn limits", 0, 11, 0, 9, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        T(5).SetTotalShells(c.shells);
        T(5).SetShellsBuiltThisTurn(c.shellsBuilt);
        T(5).SetTotalSoldiers(c.soldiers);
        T(5).SetSoldiersBuiltThisTurn(c.soldiersBuilt);
        EXPECT_EQ(c.maxShells, MaxShellsToBuild(P(0), &T(5)));
        EXPECT_EQ(c.maxSoldiers, MaxSoldiersToBuild(P(0), &T(5)));
    }

    // Credits limit: 45 credits buy 2 shells and 22 soldiers (capped by room).
    T(5).SetTotalShells(0);
    T(5).SetShellsBuiltThisTurn(0);
    T(5).SetTotalSoldiers(0);
    T(5).SetSoldiersBuiltThisTurn(0);
    P(0).SetCredits(45);
    // 45 / 20 = 2 shells. For soldiers, 45 / 2 = 22 is cut to the per-turn 8.
    EXPECT_EQ(2u, MaxShellsToBuild(P(0), &T(5)));
    EXPECT_EQ(8u, MaxSoldiersToBuild(P(0), &T(5)));
    P(0).SetCredits(0);
    EXPECT_EQ(0u, MaxShellsToBuild(P(0), &T(5)));
    // Not his tile, or inactive buildings.
    P(1).SetCredits(999);
    // Player 1 gets 0 on player 0's tile, and an inactive barrack gives 0 even with 999 credits.
    EXPECT_EQ(0u, MaxShellsToBuild(P(1), &T(5)));
    EXPECT_EQ(0u, MaxSoldiersToBuild(P(1), &T(5)));
    T(5).SetBarrackActive(false);
    P(0).SetCredits(999);
    EXPECT_EQ(0u, MaxSoldiersToBuild(P(0), &T(5)));
}

TEST_F(RuleQueriesTest, MovableSoldiers)
{
    // Ten active soldiers stand on own tile 5, with 16 as the most a tile may hold.
    T(5).SetTotalSoldiers(10);
    T(5).SetActiveSoldiers(10);
    const struct
    {
        const char* name;
        uint32_t target;
        uint32_t targetSoldiers;
        uint32_t expected;
    } cases[] = {
        {"onto an own tile holding 12", 9, 12, 4},
        {"onto an own tile over the move limit", 9, 18, 0},
        {"onto an empty own tile", 9, 0, 10},
        {"onto an enemy tile", 2, 15, 10},
        {"onto a neutral tile", 4, 0, 10},
        {"onto a gone tile", 8, 0, 0},
        {"onto itself", 5, 10, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.target != 5)
            T(c.target).SetTotalSoldiers(c.targetSoldiers);
        EXPECT_EQ(c.expected, MovableSoldiers(0, &T(5), &T(c.target)));
        // CanMoveSoldiers passes when the asked count, here 4, is at most the movable number.
        EXPECT_EQ(c.expected >= 4, CanMoveSoldiers(0, &T(5), &T(c.target), 4));
    }
    // A request for 0 soldiers is refused even where 10 could move.
    EXPECT_FALSE(CanMoveSoldiers(0, &T(5), &T(4), 0));
    EXPECT_EQ(0u, MovableSoldiers(1, &T(5), &T(4))); // not his source
    T(10).MarkCollapsing();
    // A collapsing target takes no soldiers.
    EXPECT_EQ(0u, MovableSoldiers(0, &T(5), &T(10)));
}

TEST_F(RuleQueriesTest, RequestsAreClampedOnThePlayer)
{
    T(5).AddCannon();
    T(5).SetCannonActive(true);
    T(5).AddBarrack();
    T(5).SetBarrackActive(true);
    T(5).SetTotalSoldiers(6);
    T(5).SetActiveSoldiers(6);
    T(9).SetTotalSoldiers(13);
    P(0).SetCredits(60);
    P(0).SetFocusTile(&T(5), 0);
    P(0).SetShellBuildRequest(5);
    P(0).SetSoldierBuildRequest(5);
    P(0).SetMoveSource(&T(5));
    P(0).SetMoveTarget(&T(9));
    P(0).SetMoveRequest(6);

    // The clamped counts are written back onto player 0.
    ClampShellRequest(context, 0);
    ClampSoldierRequest(context, 0);
    ClampMoveRequest(context, 0);
    // 60 / 20 allows 3 shells. The 5 soldiers asked fit every limit: 10 of room, 30 by credits and
    // 8 this turn. Of the 6 soldiers asked to move, only 16 - 13 = 3 fit on tile 9.
    EXPECT_EQ(3u, P(0).GetShellsToBuildClamped());   // 60 credits / 20
    EXPECT_EQ(5u, P(0).GetSoldiersToBuildClamped()); // as asked
    EXPECT_EQ(3u, P(0).GetMoveCount());              // 16 - 13 fit
    ClampMoveRequest(context, 7);                    // no such player: nothing
}

TEST_F(RuleQueriesTest, PlayersEventsAndMatchKinds)
{
    EXPECT_TRUE(IsLocalPlayer(*match, 0));
    EXPECT_TRUE(IsComputerPlayer(*match, 1));
    EXPECT_FALSE(IsRemotePlayer(*match, 1));
    EXPECT_FALSE(IsLocalPlayer(*match, 2));

    EXPECT_FALSE(CurrentPlayerHasFocusTile(context));
    P(0).SetFocusTile(&T(9), 0);
    EXPECT_TRUE(CurrentPlayerHasFocusTile(context));
    EXPECT_EQ(&T(9), CurrentPlayerFocusTile(context));

    context.gameMode = 1;
    // A ranked online match needs both gameMode 1 and matchType 1; either one alone gives false.
    EXPECT_FALSE(IsRankedOnlineMatch(context));
    context.matchType = 1;
    EXPECT_TRUE(IsRankedOnlineMatch(context));
    context.gameMode = 0;
    EXPECT_FALSE(IsRankedOnlineMatch(context));

    // Start turn, build shell and move units each end an action, while end turn does not.
    EXPECT_TRUE(EventEndsAction(StartTurnEvent()));
    EXPECT_TRUE(EventEndsAction(BuildShellEvent(5, 1)));
    EXPECT_TRUE(EventEndsAction(MoveUnitsEvent(0, false)));
    EXPECT_FALSE(EventEndsAction(EndTurnEvent()));
}
