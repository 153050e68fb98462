/*
 * Checks ExportMatchToAiWorld, which copies a FakeAiMatch into an AIWorld over a tile graph built
 * from the match's tile names. The fixture builds that graph once from a 3 by 3 match and sets two
 * players, with ids 0 and 2. Export makes a fresh world over the shared graph on each call, so
 * edits to m_match made beforehand show up. The tests cover slot mapping, which tile fields are
 * written for whose turn, node positions, and the two kinds of rejection.
 */
#include "fakes/FakeAiMatch.h"
#include "game/ai/AIWorld.h"
#include "game/ai/AiExport.h"
#include "game/ai/TileGraph.h"

#include <gtest/gtest.h>


namespace
{

class AiExport : public ::testing::Test
{
protected:
    AiExport() : m_match(3, 3), m_graph(MakeShared<TileGraph>())
    {
        Vector<uint32_t> table;
        EXPECT_TRUE(BuildTileGraph(*m_graph, m_match, table).IsOk());
        // Each entry starts with the player id and credits; the remaining fields land in order in
        // the slot, as the first test's comparisons show.
        m_match.players = {{0, 30, 1, 2, 1}, {2, 55, 0, 1, 3}};
        m_match.currentPlayer = 0;
        m_match.seed = 0x123456789ABCDEF0ull;
        m_match.gameTime = 12.5f;
        m_match.round = 7;
    }

    AIWorld Export()
    {
        AIWorld world(m_graph);
        EXPECT_TRUE(ExportMatchToAiWorld(world, m_match).IsOk());
        return world;
    }

    FakeAiMatch m_match;
    SharedPtr<TileGraph> m_graph;
};

} // namespace

// Player id n goes to slot n + 1, so ids 0 and 2 fill slots 1 and 3 and the count is 4; current
// player 0 makes slot 1 active. Of the 64-bit match seed, only the low 32 bits are kept.
TEST_F(AiExport, FillsSlotsByPlayerIdAndLeavesGapsAtDefaults)
{
    const AIWorld world = Export();
    EXPECT_EQ(world.GetPlayerCount(), 4u);
    EXPECT_EQ(world.GetActivePlayer(), 1);
    EXPECT_EQ(world.Player(1), (AIPlayerSlot{30, 1, 2, 1}));
    EXPECT_EQ(world.Player(3), (AIPlayerSlot{55, 0, 1, 3}));
    EXPECT_EQ(world.Player(2), AIPlayerSlot());
    EXPECT_EQ(world.Player(2).difficulty, 2);
    EXPECT_EQ(world.GetBehaviourSeed(), static_cast<int32_t>(0x9ABCDEF0u));
    EXPECT_DOUBLE_EQ(world.GetTimeElapsed(), 12.5);
    EXPECT_EQ(world.GetRound(), 7);
}

// The enemy tile copies every field of the own tile, yet only its counts and buildings come
// through. Its turn fields all read zero because it does not belong to the active player.
TEST_F(AiExport, WritesTurnFieldsOnlyOnTheActivePlayersTiles)
{
    AiMatchTile& own = m_match.Tile(1, 1);
    own.owned = true;
    own.owner = 0;
    own.layers = 2;
    own.totalSoldiers = 6;
    own.activeSoldiers = 4;
    own.soldiersBuiltThisTurn = 2;
    own.hasCannon = true;
    own.cannonActive = true;
    own.totalShells = 3;
    own.activeShells = 3;
    own.hasHarvester = true;
    own.harvesterActive = false;
    own.hasBarrack = true;
    own.barrackActive = true;

    AiMatchTile& enemy = m_match.Tile(2, 2);
    enemy = own;
    enemy.owner = 2;

    // The match marks this tile as owned, but with no layers it is exported as neutral.
    AiMatchTile& gone = m_match.Tile(0, 0);
    gone.owned = true;
    gone.owner = 0;
    gone.layers = 0;

    const AIWorld world = Export();
    const AiTileRecord& o = world.Tile(m_graph->IndexOf(String("tile_005")));
    EXPECT_EQ(o.layers, 2);
    EXPECT_EQ(o.owner, 1);
    EXPECT_EQ(o.soldiers, 6);
    EXPECT_EQ(o.activeSoldiers, 4);
    EXPECT_EQ(o.soldiersBuiltThisTurn, 2);
    EXPECT_EQ(o.cannon, 1);
    EXPECT_EQ(o.cannonActive, 1);
    EXPECT_EQ(o.shells, 3);
    EXPECT_EQ(o.activeShells, 1); // a flag, not the count
    EXPECT_EQ(o.harvester, 1);
    EXPECT_EQ(o.harvesterActive, 0);
    EXPECT_EQ(o.barrack, 1);
    EXPECT_EQ(o.barrackActive, 1);

    const AiTileRecord& e = world.Tile(m_graph->IndexOf(String("tile_009")));
    EXPECT_EQ(e.owner, 3);
    EXPECT_EQ(e.soldiers, 6);
    EXPECT_EQ(e.shells, 3);
    EXPECT_EQ(e.cannon + e.harvester + e.barrack, 3);
    EXPECT_EQ(e.activeSoldiers + e.soldiersBuiltThisTurn + e.cannonActive + e.activeShells + e.harvesterActive +
                  e.barrackActive,
              0);

    const AiTileRecord& g = world.Tile(m_graph->IndexOf(String("tile_001")));
    EXPECT_EQ(g.layers, 0);
    EXPECT_EQ(g.owner, 0);

    // A neutral tile is nobody's turn.
    EXPECT_EQ(world.Tile(m_graph->IndexOf(String("tile_002"))).owner, 0);
    EXPECT_EQ(world.Tile(m_graph->IndexOf(String("tile_002"))).layers, 3);
}

// A current player that matches no listed id leaves slot 0 active, and the soldiers on tile (1, 1)
// come through as inactive.
TEST_F(AiExport, NoActivePlayerWhenNoPlayerHasTheTurn)
{
    m_match.currentPlayer = 0xFFFFFFFFu;
    m_match.Tile(1, 1).totalSoldiers = 3;
    m_match.Tile(1, 1).activeSoldiers = 3;
    const AIWorld world = Export();
    EXPECT_EQ(world.GetActivePlayer(), 0);
    EXPECT_EQ(world.Tile(m_graph->IndexOf(String("tile_005"))).activeSoldiers, 0);
}

TEST_F(AiExport, PlacesNodesInThePlannersLayout)
{
    // Export is called only for what it writes into the shared graph's nodes; the world it returns
    // is dropped.
    Export();
    const TileGraphPosition even = m_graph->Node(m_graph->IndexOf(String("tile_003"))).position; // column 0, row 2
    EXPECT_FLOAT_EQ(even.x, 0.0f);
    EXPECT_FLOAT_EQ(even.z, 25.0f);
    const TileGraphPosition odd = m_graph->Node(m_graph->IndexOf(String("tile_004"))).position; // column 1, row 0
    EXPECT_FLOAT_EQ(odd.x, 21.65f);
    EXPECT_FLOAT_EQ(odd.y, 0.0f);
    EXPECT_FLOAT_EQ(odd.z, 62.5f);
}

// An extra player with id 4 is rejected as BadPlayerId. Once that player is removed, a tile named
// tile_200 fails with NumberOutOfRange, and the failed export leaves the graph at its nine tiles.
TEST_F(AiExport, RejectsBadPlayerIdsAndBadTileNames)
{
    m_match.players.push_back({4, 0, 0, 0, 2});
    AIWorld world(m_graph);
    EXPECT_EQ(ExportMatchToAiWorld(world, m_match).code, AiExportResult::BadPlayerId);

    m_match.players.pop_back();
    m_match.SetName(2, 0, "tile_200");
    const AiExportResult result = ExportMatchToAiWorld(world, m_match);
    EXPECT_EQ(result.code, AiExportResult::BadTileName);
    EXPECT_EQ(result.tileError, TileNameResult::NumberOutOfRange);
    EXPECT_EQ(m_graph->GetTileCount(), 9);
}
