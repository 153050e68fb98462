/*
 * Checks the tile sets that an AIWorld builds about itself, on small worlds made by hand. MakeLine
 * fills one board column tile by tile from TileValues. Each test then asks the world's TileSets
 * for global, per-player, per-unit or per-tile sets and compares them with expected tile indexes.
 * Members compares the contents and Ordered compares the iteration order. Other tests cover island
 * numbering, field sums, the player list and turn order, harvest yields, taxi and soldier threats,
 * and predicted worlds. Where a test changes a copied world, it calls ResetTileSets before asking
 * again.
 */
#include "game/ai/TileSets.h"
#include "AiTestBoard.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace
{

// Copies the set into a std::set so that comparisons ignore the order in which TileSet iterates.
std::set<int32_t> Members(const TileSet& set)
{
    std::set<int32_t> out;
    for (const int32_t t : set)
    {
        out.insert(t);
    }
    return out;
}

// Keeps TileSet's iteration order, for the tests that check the order as well as the contents.
std::vector<int32_t> Ordered(const TileSet& set)
{
    std::vector<int32_t> out;
    for (const int32_t t : set)
    {
        out.push_back(t);
    }
    return out;
}

// Brace lists in the tests fill these fields in declaration order. For example, {3, 2, 0, 0, 0, 1,
// 2} means three layers, owner 2, a cannon and two shells. Fields left out of a brace list become
// 0.
struct TileValues
{
    int layers;
    int owner;
    int soldiers = 0;
    int harvester = 0;
    int barrack = 0;
    int cannon = 0;
    int shells = 0;
};

// Tiles of a single column (tile r touches r - 1 and r + 1), players in slots
// 1..players, slot 1 active.
AIWorld MakeLine(const AiTestBoard& board, int32_t players, const std::vector<TileValues>& tiles)
{
    // Tiles past the end of the list keep whatever MakeWorld gave them.
    AIWorld world = board.MakeWorld(players);
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        // List index i becomes tile i, so the list must not be longer than the board. Every value
        // is cast to uint8_t, so it must stay within 0..255.
        AiTileRecord& r = world.Tile(static_cast<int32_t>(i));
        const TileValues& s = tiles[i];
        r.layers = static_cast<uint8_t>(s.layers);
        r.owner = static_cast<uint8_t>(s.owner);
        r.soldiers = static_cast<uint8_t>(s.soldiers);
        r.harvester = static_cast<uint8_t>(s.harvester);
        r.barrack = static_cast<uint8_t>(s.barrack);
        r.cannon = static_cast<uint8_t>(s.cannon);
        r.shells = static_cast<uint8_t>(s.shells);
    }
    return world;
}

// Two players on a line of twelve tiles with three islands:
//   0 1 2 | 4 5 6 7 | 9 10 11   (3 and 8 are gone)
class NamedSets : public ::testing::Test
{
protected:
    // The initialiser passes m_board to MakeLine. This works only because m_board is declared
    // before m_world and members are built in declaration order.
    NamedSets()
        : m_board(1, 12), m_world(MakeLine(m_board, 2,
                                           {
                                               {3, 1, 4, 0, 1},       // 0 barrack, 4 soldiers
                                               {3, 1, 0, 1},          // 1 harvester
                                               {1, 2},                // 2
                                               {0, 0},                // 3 gone
                                               {2, 0},                // 4 neutral
                                               {3, 2, 0, 0, 0, 1, 2}, // 5 cannon with 2 shells
                                               {1, 2, 5},             // 6 five soldiers
                                               {1, 1},                // 7
                                               {0, 0},                // 8 gone
                                               {3, 2, 0, 1, 0, 1},    // 9 harvester and an empty cannon
                                               {4, 0},                // 10 neutral
                                               {3, 1, 2},             // 11 two soldiers
                                           }))
    {
        // TileValues has no active-soldier field, so this count is set afterwards. As a result,
        // tile 0 is the only tile of player 1 in TilesWithActiveSoldiersOf, while tile 11 still
        // counts in TilesWithSoldiersOf.
        m_world.Tile(0).activeSoldiers = 4;
    }

    AiTestBoard m_board;
    AIWorld m_world;
};

} // namespace

TEST_F(NamedSets, GlobalPlayerUnitAndTileSetsOfAHandBuiltWorld)
{
    // Every lambda below captures this reference, so all cases query the same cached TileSets.
    TileSets& sets = m_world.GetTileSets();
    using G = GlobalSetKind;
    using P = PlayerSetKind;
    using U = UnitSetKind;
    using T = PerTileSetKind;
    // The set is held as a function so that each lookup runs inside the checking loop. The
    // function returns a reference to the set rather than a copy.
    struct Case
    {
        const char* what;
        std::function<const TileSet&()> set;
        std::set<int32_t> expected;
    };
    // The expected sets follow from the fixture's table. Owned by 1 is tiles 0, 1, 7 and 11, read
    // off the owner column. Critical is tiles 2, 6 and 7, which are exactly the one-layer tiles of
    // the board.
    const std::vector<Case> cases = {
        {"alive",
         [&]() -> const TileSet& { return sets.Global(G::TilesAlive); },
         {0, 1, 2, 4, 5, 6, 7, 9, 10, 11}},
        {"critical", [&]() -> const TileSet& { return sets.Global(G::TilesCritical); }, {2, 6, 7}},
        {"with harvester", [&]() -> const TileSet& { return sets.Global(G::TilesWithHarvester); }, {1, 9}},
        // 10 stands higher than the harvester on 9, so it is not dying.
        {"dying", [&]() -> const TileSet& { return sets.Global(G::TilesDying); }, {0, 1, 2, 9}},
        {"non-dying",
         [&]() -> const TileSet& { return sets.Global(G::TilesNonDying); },
         {4, 5, 6, 7, 10, 11}},
        // ... but within two layers of it, so it is not safe either.
        {"safe", [&]() -> const TileSet& { return sets.Global(G::TilesSafe); }, {5, 11}},
        {"islands",
         [&]() -> const TileSet& { return sets.Global(G::TilesIslands); },
         {0, 1, 2, 4, 5, 6, 7, 9, 10, 11}},
        {"island seeds", [&]() -> const TileSet& { return sets.Global(G::TilesIslandSeeds); }, {2, 7, 11}},

        {"owned by 1", [&]() -> const TileSet& { return sets.OfPlayer(P::TilesOwnedBy, 1); }, {0, 1, 7, 11}},
        {"owned by neutral", [&]() -> const TileSet& { return sets.OfPlayer(P::TilesOwnedBy, 0); }, {4, 10}},
        {"grown 1",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesGrownOwnedBy, 1); },
         {0, 1, 2, 6, 7, 10, 11}},
        {"critical 1", [&]() -> const TileSet& { return sets.OfPlayer(P::TilesCriticalOwnedBy, 1); }, {7}},
        {"dying 1", [&]() -> const TileSet& { return sets.OfPlayer(P::TilesDyingOwnedBy, 1); }, {0, 1}},
        {"non-dying 1",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesNonDyingOwnedBy, 1); },
         {7, 11}},
        {"reaching non-dying 1",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesReachingNonDyingBy, 1); },
         {7, 11}},
        {"islands with 1",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesIslandsWith, 1); },
         {0, 1, 2, 4, 5, 6, 7, 9, 10, 11}},
        {"island seeds with 1",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesIslandSeedsWith, 1); },
         {1, 7, 11}},
        {"island seeds with 2",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesIslandSeedsWith, 2); },
         {2, 6, 9}},
        {"soldier threat by 1",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesUnderSoldierThreatBy, 1); },
         {0, 1, 10, 11}},
        {"soldier threat by 2",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesUnderSoldierThreatBy, 2); },
         {5, 6, 7}},
        // Both cannons of 2 reach every tile of 1.
        {"cannon threat for 1",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesUnderCannonThreatFor, 1); },
         {0, 1, 7, 11}},
        // Only the cannon on 5 holds shells; 6 joins its range by the one-layer chain from 7.
        {"shell threat for 1",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesUnderShellThreatFor, 1); },
         {0, 1, 7}},
        {"cannon threat for 2",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesUnderCannonThreatFor, 2); },
         {}},
        {"power harvest threat for 1",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesUnderPowerHarvestThreatFor, 1); },
         {}},
        {"power harvest threat for 2",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesUnderPowerHarvestThreatFor, 2); },
         {2}},
        {"destruction threat for 1",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesUnderDestructionThreatFor, 1); },
         {7}},
        {"destruction threat for 2",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesUnderDestructionThreatFor, 2); },
         {2}},
        {"region border of 1",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesOnRegionBorderOf, 1); },
         {1, 7, 11}},
        // Neutral 10 is in; gone 8 next to 7 is not.
        {"just outside 1",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesJustOutsideRegionBorderOf, 1); },
         {2, 6, 10}},
        {"constructables 1",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesWithConstructablesOf, 1); },
         {0, 1, 11}},
        {"constructables 2",
         [&]() -> const TileSet& { return sets.OfPlayer(P::TilesWithConstructablesOf, 2); },
         {5, 6, 9}},

        {"active soldiers 1",
         [&]() -> const TileSet& { return sets.OfUnit(U::TilesWithActiveSoldiersOf, 1); },
         {0}},
        {"soldiers 1", [&]() -> const TileSet& { return sets.OfUnit(U::TilesWithSoldiersOf, 1); }, {0, 11}},
        {"cannons 2", [&]() -> const TileSet& { return sets.OfUnit(U::TilesWithCannonsOf, 2); }, {5, 9}},
        {"shells 2", [&]() -> const TileSet& { return sets.OfUnit(U::TilesWithShellsOf, 2); }, {5}},

        {"on foot from 0",
         [&]() -> const TileSet& { return sets.OfTile(T::TilesReachableOnFoot, 0); },
         {0, 1}},
        {"on foot from 11",
         [&]() -> const TileSet& { return sets.OfTile(T::TilesReachableOnFoot, 11); },
         {11}},
        {"cannon on 5",
         [&]() -> const TileSet& { return sets.OfTile(T::TilesUnderCannonThreat, 5); },
         {0, 1, 2, 3, 6, 7, 8, 9, 10}},
        {"competing cannons of 5",
         [&]() -> const TileSet& { return sets.OfTile(T::TilesUnderCompetingCannonThreat, 5); },
         {7}},
        {"competing cannons of 0",
         [&]() -> const TileSet& { return sets.OfTile(T::TilesUnderCompetingCannonThreat, 0); },
         {}},
    };
    // Every case is checked even after one fails, and c.what names the case that failed.
    for (const Case& c : cases)
    {
        EXPECT_EQ(Members(c.set()), c.expected) << c.what;
    }
}

TEST_F(NamedSets, SetsKeepTheOrderOfTheirDefinitions)
{
    TileSets& sets = m_world.GetTileSets();
    // Filters keep the increasing-index insertion of TilesAlive; growth puts new tiles in front.
    EXPECT_EQ(Ordered(sets.Global(GlobalSetKind::TilesWithHarvester)), (std::vector<int32_t>{9, 1}));
    // The harvester tiles appear at the end as 9, 1, in the same order as in the list above. The
    // tiles 2 and 0 added by growth come before them.
    EXPECT_EQ(Ordered(sets.Global(GlobalSetKind::TilesDying)), (std::vector<int32_t>{2, 0, 9, 1}));
    // Islands are found from the highest alive tile down and listed last found first,
    // each led by its seed.
    EXPECT_EQ(Ordered(sets.Global(GlobalSetKind::TilesIslandSeeds)), (std::vector<int32_t>{2, 7, 11}));
    // Only the first entry is checked: the island list opens with seed 2.
    EXPECT_EQ(Ordered(sets.Global(GlobalSetKind::TilesIslands)).front(), 2);
}

TEST_F(NamedSets, IslandIndexNumbersIslandsFromTheFirstSeed)
{
    TileSets& sets = m_world.GetTileSets();
    // Gone tiles 3 and 8 get index 0. The islands are numbered 1, 2 and 3 in the order of the seed
    // list 2, 7, 11.
    const int32_t expected[12] = {1, 1, 1, 0, 2, 2, 2, 2, 0, 3, 3, 3};
    for (int32_t t = 0; t < 12; ++t)
    {
        EXPECT_EQ(sets.GetIslandIndex(t), expected[t]) << t;
    }
    // kNoTile is treated like a gone tile.
    EXPECT_EQ(sets.GetIslandIndex(kNoTile), 0);
}

TEST_F(NamedSets, SumsOfUnitFields)
{
    TileSets& sets = m_world.GetTileSets();
    // Player 1 owns tiles 0, 1, 7 and 11. Soldiers sum to 4 + 0 + 0 + 2 = 6, and the only
    // harvester is the one on tile 1.
    const TileSetQuery& owned = sets.GetPlayerSet(PlayerSetKind::TilesOwnedBy, 1);
    EXPECT_EQ(owned.Sum(AiTileRecord::kSoldiers), 6);
    // A second identical call must return the same total, so the first Sum must not change the
    // query.
    EXPECT_EQ(owned.Sum(AiTileRecord::kSoldiers), 6);
    EXPECT_EQ(owned.Sum(AiTileRecord::kHarvester), 1);
    // A field index that is not a known field sums to 0.
    EXPECT_EQ(owned.Sum(42), 0);

    // A full 11 by 11 board owned by player 1 with 9 soldiers per tile would total 121 × 9 = 1089,
    // and the test expects -1 for it.
    const AiTestBoard board(11, 11);
    AIWorld crowded = board.MakeWorld(1);
    for (int32_t t = 0; t < 121; ++t)
    {
        crowded.Tile(t).owner = 1;
        crowded.Tile(t).soldiers = 9;
    }
    EXPECT_EQ(crowded.GetTileSets().GetPlayerSet(PlayerSetKind::TilesOwnedBy, 1).Sum(AiTileRecord::kSoldiers),
              -1);
}

TEST_F(NamedSets, UnknownSlotsAndTilesGiveEmptySets)
{
    TileSets& sets = m_world.GetTileSets();
    // Each query uses an out-of-range argument: slot kMaxPlayerSlots, unit slot -1, tile 12 on a
    // 12-tile board, and kNoTile. Every one must give an empty set.
    EXPECT_TRUE(sets.OfPlayer(PlayerSetKind::TilesOwnedBy, kMaxPlayerSlots).IsEmpty());
    EXPECT_TRUE(sets.OfUnit(UnitSetKind::TilesWithSoldiersOf, -1).IsEmpty());
    EXPECT_TRUE(sets.OfTile(PerTileSetKind::TilesReachableOnFoot, 12).IsEmpty());
    EXPECT_TRUE(sets.OfTile(PerTileSetKind::TilesReachableOnFoot, kNoTile).IsEmpty());
}

TEST(TileSetsPlayers, PlayerListAndNextPlayer)
{
    const AiTestBoard board(1, 6);
    // Slot 2 still owns a tile but has neither buildings nor soldiers.
    AIWorld world = MakeLine(board, 4, {{3, 1, 1}, {3, 2}, {3, 3, 0, 1}, {3, 0}, {3, 0}, {3, 0}});
    TileSets& sets = world.GetTileSets();
    const PlayerList& list = sets.GetPlayerList();
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.Contains(1));
    EXPECT_FALSE(list.Contains(2));
    EXPECT_TRUE(list.Contains(3));
    EXPECT_FALSE(list.Contains(0));
    // Each pair is {asked slot, expected next}. Listed players alternate, 1 to 3 and 3 to 1. An
    // unlisted slot moves to the next listed slot above it: 2 goes to 3 and 0 goes to 1. Past the
    // last listed slot it wraps to the first, so 4 goes to 1.
    const int32_t next[][2] = {{1, 3}, {3, 1}, {2, 3}, {0, 1}, {4, 1}};
    for (const auto& n : next)
    {
        EXPECT_EQ(sets.NextPlayer(n[0]), n[1]) << n[0];
    }

    // Player 2 is the only player with a unit, so it is its own next player and also follows slot
    // 1.
    AIWorld alone = MakeLine(board, 2, {{3, 2, 1}});
    EXPECT_EQ(alone.GetTileSets().NextPlayer(2), 2);
    EXPECT_EQ(alone.GetTileSets().NextPlayer(1), 2);

    // Owning a tile without units does not put a player on the list. With an empty list,
    // NextPlayer returns 0.
    AIWorld nobody = MakeLine(board, 2, {{3, 2}});
    EXPECT_TRUE(nobody.GetTileSets().GetPlayerList().IsEmpty());
    EXPECT_EQ(nobody.GetTileSets().NextPlayer(1), 0);
}

TEST(TileSetsHarvest, EveryPlayerMinesOnceInTurnOrder)
{
    const AiTestBoard board(1, 8);
    // Harvesters of 1 on tile 1 and of 2 on tile 6, far apart: each mines its tile
    // and both neighbours once, although the player count (3) includes the neutral slot.
    {
        AIWorld world =
            MakeLine(board, 2, {{3, 1}, {3, 1, 0, 1}, {3, 1}, {3, 0}, {3, 0}, {3, 2}, {3, 2, 0, 1}, {3, 2}});
        EXPECT_EQ(world.GetTileSets().GetHarvestYield(1), 3);
        EXPECT_EQ(world.GetTileSets().GetHarvestYield(2), 3);
        // The copy is reset and asked in the reverse order. The unchanged yields show that the
        // order of the queries does not affect the result.
        AIWorld again = world;
        again.ResetTileSets();
        EXPECT_EQ(again.GetTileSets().GetHarvestYield(2), 3);
        EXPECT_EQ(again.GetTileSets().GetHarvestYield(1), 3);
    }
    // With a gap in the slots each player of the list still mines once.
    {
        AIWorld world =
            MakeLine(board, 3, {{3, 1, 0, 1}, {3, 1}, {3, 0}, {3, 0}, {3, 0}, {3, 3}, {3, 3, 0, 1}, {3, 3}});
        // The harvester on tile 0 has only one neighbour on the line, so player 1 gets 2. Player
        // 3's harvester on tile 6 gets tiles 5, 6 and 7, which is 3. Slot 2 has no harvester and
        // gets 0.
        EXPECT_EQ(world.GetTileSets().GetHarvestYield(1), 2);
        EXPECT_EQ(world.GetTileSets().GetHarvestYield(3), 3);
        EXPECT_EQ(world.GetTileSets().GetHarvestYield(2), 0);
    }
    // A shared one-layer neighbour goes to whoever mines first after the asking player.
    {
        AIWorld world =
            MakeLine(board, 2, {{3, 0}, {3, 1}, {3, 1, 0, 1}, {1, 0}, {3, 2, 0, 1}, {3, 2}, {3, 0}, {3, 0}});
        // The two harvesters on tiles 2 and 4 share the one-layer neutral tile 3. Their yields add
        // up to 5 rather than 3 + 3, so tile 3 is counted only once.
        EXPECT_EQ(world.GetTileSets().GetHarvestYield(1), 2);
        EXPECT_EQ(world.GetTileSets().GetHarvestYield(2), 3);
    }
}

TEST(TileSetsThreats, TaxiThreatIsTheLargestEnemyGarrisonWithATaxi)
{
    const AiTestBoard board(1, 6);
    // The garrisons are 4 for player 1, 7 and 2 for player 2, and 9 for player 3. Only players 1
    // and 2 are given taxis.
    AIWorld world = MakeLine(board, 3, {{3, 1, 4}, {3, 2, 7}, {3, 2, 2}, {3, 3, 9}, {3, 0}, {3, 0}});
    world.Player(2).taxis = 1;
    world.Player(1).taxis = 2;
    TileSets& sets = world.GetTileSets();
    // For each player, the threat is the largest single garrison of an opponent that has a taxi.
    // Player 1 faces 7 from player 2. Player 2 faces 4 from player 1. Player 3 faces the larger of
    // 4 and 7. Player 3's own 9 never counts because player 3 has no taxi.
    EXPECT_EQ(sets.GetTaxiThreat(0), 0);
    EXPECT_EQ(sets.GetTaxiThreat(1), 7);
    EXPECT_EQ(sets.GetTaxiThreat(2), 4);
    EXPECT_EQ(sets.GetTaxiThreat(3), 7);
}

TEST(TileSetsThreats, PredictedWorldsAndTheTakeoverSets)
{
    const AiTestBoard board(1, 4);
    // 1 holds 0 (two soldiers) and 1 (empty); 2 holds 2 (two soldiers) and 3, and a taxi.
    AIWorld world = MakeLine(board, 2, {{3, 1, 2}, {3, 1}, {3, 2, 2}, {3, 2}});
    world.Player(2).taxis = 1;
    world.Player(1).credits = 5;
    TileSets& sets = world.GetTileSets();

    // In the prediction for player 2, player 2 is the active player, its taxi is available and its
    // soldiers on tile 2 are active.
    const AIWorld& next2 = sets.GetPredictedWorld(2);
    EXPECT_EQ(next2.GetActivePlayer(), 2);
    EXPECT_EQ(next2.Player(2).availableTaxis, 1);
    EXPECT_EQ(next2.Tile(2).activeSoldiers, 2);
    const AIWorld& next1 = sets.GetPredictedWorld(1);
    EXPECT_EQ(next1.GetActivePlayer(), 1);
    // Four tiles left: 10 + 26 besides no harvest.
    EXPECT_EQ(next1.Player(1).credits, 5 + 36);
    EXPECT_EQ(next1.Tile(0).activeSoldiers, 2);
    // Slot 0 returns the current world itself rather than a prediction, which is why the addresses
    // are compared.
    EXPECT_EQ(&sets.GetPredictedWorld(0), &sets.GetWorld());

    // Soldiers of 2 next to tile 1; the active player's own soldiers next to tile 1.
    EXPECT_EQ(sets.GetSoldierThreat(1), 2);
    EXPECT_EQ(sets.GetSoldierThreat(0), 0);
    // Tile 1 is reached by the two soldiers on tile 0. Tile 0 scores 0 even though it holds those
    // soldiers, so soldiers on a tile do not count as reach for that same tile.
    EXPECT_EQ(sets.GetOwnReach(1), 2);
    EXPECT_EQ(sets.GetOwnReach(0), 0);

    EXPECT_EQ(Members(sets.Global(GlobalSetKind::TilesUndefendableByActivePlayer)),
              (std::set<int32_t>{0, 1}));
    EXPECT_EQ(Members(sets.Global(GlobalSetKind::TilesSoldierUndefendableByActivePlayer)),
              (std::set<int32_t>{1}));
    EXPECT_EQ(Members(sets.Global(GlobalSetKind::TilesRetakableByActivePlayer)), (std::set<int32_t>{1}));
    EXPECT_EQ(Members(sets.Global(GlobalSetKind::TilesSoldierRetakableByActivePlayer)),
              (std::set<int32_t>{1}));
}

TEST(TileSetsThreats, SoldierThreatCountsEverySoldierOfTheThreateningPlayer)
{
    const AiTestBoard board(1, 5);
    // 2's soldiers on both sides of 1's tile 2, none of them active in the snapshot.
    AIWorld world = MakeLine(board, 2, {{3, 1, 1}, {3, 2, 4}, {3, 1}, {3, 2, 6}, {3, 0}});
    // 4 + 6 = 10. Both neighbouring garrisons of player 2 add up even though neither is active.
    EXPECT_EQ(world.GetTileSets().GetSoldierThreat(2), 10);
}

TEST(TileSetsReaching, DyingTilesReachingANonDyingTile)
{
    const AiTestBoard board(1, 8);
    // Harvester on 0 makes 0 and 1 dying; 2 onwards is own and not dying.
    AIWorld joined =
        MakeLine(board, 1, {{3, 1, 0, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}});
    // With every tile alive and owned, the dying tiles 0 and 1 walk on to the non-dying tiles. All
    // eight tiles are in the set.
    EXPECT_EQ(Members(joined.GetTileSets().OfPlayer(PlayerSetKind::TilesReachingNonDyingBy, 1)),
              (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Gone tile 2 cuts the dying tiles 0 and 1 off from every non-dying tile, so only tiles 3..7
    // remain.
    AIWorld cut = MakeLine(board, 1, {{3, 1, 0, 1}, {3, 1}, {0, 0}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}});
    EXPECT_EQ(Members(cut.GetTileSets().OfPlayer(PlayerSetKind::TilesReachingNonDyingBy, 1)),
              (std::set<int32_t>{3, 4, 5, 6, 7}));
}
