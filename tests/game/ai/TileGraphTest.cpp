/*
 * Checks how TileGraph numbers tiles from their names and links hex neighbours. It also checks how
 * TileDistances and TileNeighbours derive hop counts, cannon ranges and neighbour lists from the
 * graph. Name parsing and duplicate handling are tested on bare graphs. BuildTileGraph is tested
 * on fake matches with per-position names, including its failure reports. Hop counts are compared
 * with an independent cube-coordinate formula for every pair of tiles on an 11 by 11 board.
 */
#include "game/ai/TileGraph.h"
#include "AiTestBoard.h"
#include "fakes/FakeAiMatch.h"
#include "game/ai/AiExport.h"
#include "game/ai/TileDistances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

TEST(TileGraph, NumbersTilesByTheEndOfTheirNames)
{
    // Each case gives a name, the result code expected, and the index returned, which is -1 when
    // the name is refused.
    struct Case
    {
        const char* name;
        TileNameResult result;
        int32_t index;
    };
    // In these cases a trailing three-digit number n gives index n - 1 when 1 <= n <= 121. Other
    // endings are reported as NotNumbered.
    const Case cases[] = {
        {"tile_001", TileNameResult::Ok, 0},
        {"tile_017", TileNameResult::Ok, 16},
        {"x121", TileNameResult::Ok, 120},
        {"121", TileNameResult::Ok, 120},
        {"tile_000", TileNameResult::NumberOutOfRange, -1},
        {"tile_122", TileNameResult::NumberOutOfRange, -1},
        {"tile_999", TileNameResult::NumberOutOfRange, -1},
        {"tile_12a", TileNameResult::NotNumbered, -1},
        {"tile_-12", TileNameResult::NotNumbered, -1},
        {"tile", TileNameResult::NotNumbered, -1},
        {"12", TileNameResult::NotNumbered, -1},
        {"", TileNameResult::NotNumbered, -1},
    };
    for (const Case& c : cases)
    {
        TileGraph graph;
        EXPECT_EQ(graph.AddTile(String(c.name)), c.index) << c.name;
        EXPECT_EQ(graph.LastError(), c.result) << c.name;
        // A fresh graph per case makes the count the highest index plus one. For example, tile_017
        // gives a count of 17, and a refused name leaves the count at 0.
        EXPECT_EQ(graph.GetTileCount(), c.index + 1) << c.name;
    }
}

TEST(TileGraph, FindsKnownNamesAndRefusesASecondNameForANumber)
{
    TileGraph graph;
    EXPECT_EQ(graph.AddTile(String("a_005")), 4);
    // Adding a known name again returns its existing index instead of failing.
    EXPECT_EQ(graph.AddTile(String("a_005")), 4);
    EXPECT_EQ(graph.IndexOf(String("a_005")), 4);
    EXPECT_EQ(graph.IndexOf(String("a_006")), -1);
    // A different name ending in the same number is refused, and the number keeps its first name.
    EXPECT_EQ(graph.AddTile(String("b_005")), -1);
    EXPECT_EQ(graph.LastError(), TileNameResult::NumberTaken);
    EXPECT_TRUE(graph.Node(4).name == "a_005");
    // Lookups outside 0..kMaxTiles-1 give null rather than a node.
    EXPECT_EQ(graph.GetNode(kMaxTiles), nullptr);
    EXPECT_EQ(graph.GetNode(-1), nullptr);
}

namespace
{

// Copies a List into a vector so EXPECT_EQ can compare and print it.
std::vector<int32_t> Listed(const List<int32_t>& list)
{
    std::vector<int32_t> out;
    for (const int32_t i : list)
    {
        out.push_back(i);
    }
    return out;
}

} // namespace

TEST(TileGraph, BuildsNeighboursInDirectionOrderAndTheIndexTable)
{
    // Names numbered in reverse, so graph index and board index differ.
    FakeAiMatch board(3, 3);
    for (uint32_t c = 0; c < 3; ++c)
    {
        for (uint32_t r = 0; r < 3; ++r)
        {
            char name[8];
            // Position (c, r) has board index c * 3 + r and is named with number 9 minus that, so
            // its graph index is 8 minus it. For example, (0, 0) is t009 with graph index 8.
            std::snprintf(name, sizeof(name), "t%03u", 9 - (c * 3 + r));
            board.SetName(c, r, name);
        }
    }
    TileGraph graph;
    Vector<uint32_t> table;
    ASSERT_TRUE(BuildTileGraph(graph, board, table).IsOk());
    ASSERT_EQ(graph.GetTileCount(), 9);
    ASSERT_EQ(table.Size(), 9u);
    // Board index b has graph index 8 - b.
    for (int32_t i = 0; i < 9; ++i)
    {
        // The table maps each board index to the graph index of the tile there.
        EXPECT_EQ(table[static_cast<size_t>(i)], static_cast<uint32_t>(8 - i));
    }
    // Board (1, 1), odd column: N (1,0), NE (2,1), SE (2,2), S (1,2), SW (0,2), NW (0,1).
    const int32_t centre = 8 - 4;
    // The listed values are the neighbours' board indices 3, 7, 8, 5, 2 and 1, each converted with
    // 8 - b.
    EXPECT_EQ(Listed(graph.Neighbours(centre)),
              (std::vector<int32_t>{8 - 3, 8 - 7, 8 - 8, 8 - 5, 8 - 2, 8 - 1}));
    // Board (0, 0): only SE (1,0) and S (0,1) exist.
    EXPECT_EQ(Listed(graph.Neighbours(8)), (std::vector<int32_t>{8 - 3, 8 - 1}));
}

TEST(TileGraph, RejectsALevelWithAnUnnumberedOrOutOfRangeTile)
{
    FakeAiMatch board(3, 3);
    board.SetName(2, 1, "tile_east");
    TileGraph graph;
    Vector<uint32_t> table;
    const AiExportResult result = BuildTileGraph(graph, board, table);
    // A bad name is reported with its code and text, and both the graph and the table are left
    // empty.
    EXPECT_EQ(result.code, AiExportResult::BadTileName);
    EXPECT_EQ(result.tileError, TileNameResult::NotNumbered);
    EXPECT_TRUE(result.tileName == "tile_east");
    EXPECT_NE(std::strstr(result.Describe().CStr(), "tile_east"), nullptr);
    EXPECT_EQ(graph.GetTileCount(), 0);
    EXPECT_TRUE(table.IsEmpty());

    // Two positions under one name.
    FakeAiMatch twice(3, 3);
    twice.SetName(2, 2, "tile_001");
    // Reuses the graph and table from the failed build above and expects NumberTaken.
    EXPECT_EQ(BuildTileGraph(graph, twice, table).tileError, TileNameResult::NumberTaken);

    // A board of more than 121 positions cannot be numbered.
    FakeAiMatch big(12, 11);
    EXPECT_EQ(BuildTileGraph(graph, big, table).tileError, TileNameResult::NumberOutOfRange);
}

namespace
{

// Hex distance on the board's layout (odd columns half a row lower), via cube
// coordinates.
int32_t HexDistance(int32_t c1, int32_t r1, int32_t c2, int32_t r2)
{
    const int32_t x1 = c1;
    // Cube z is the row minus half the column rounded down to even. For example, (3, 2) gives z =
    // 2 - (3 - 1) / 2 = 1.
    const int32_t z1 = r1 - (c1 - (c1 & 1)) / 2;
    const int32_t x2 = c2;
    const int32_t z2 = r2 - (c2 - (c2 & 1)) / 2;
    const int32_t dx = x1 - x2;
    const int32_t dz = z1 - z2;
    const int32_t dy = -dx - dz;
    // The three cube deltas sum to zero, so the distance is the largest absolute delta. For
    // example, (0, 0) to (0, 10) gives dz = -10 and dy = 10, so 10.
    return std::max({std::abs(dx), std::abs(dy), std::abs(dz)});
}

} // namespace

TEST(TileDistances, HopsAreHexDistancesOnAnElevenByElevenBoard)
{
    const AiTestBoard board(11, 11);
    const TileDistances& distances = board.Graph()->GetDistances();
    for (int32_t c1 = 0; c1 < 11; ++c1)
    {
        for (int32_t r1 = 0; r1 < 11; ++r1)
        {
            for (int32_t c2 = 0; c2 < 11; ++c2)
            {
                for (int32_t r2 = 0; r2 < 11; ++r2)
                {
                    // ASSERT stops at the first mismatch instead of reporting up to 11^4 = 14641
                    // failures.
                    ASSERT_EQ(distances.GetHops(board.At(c1, r1), board.At(c2, r2)),
                              HexDistance(c1, r1, c2, r2))
                        << c1 << "," << r1 << " -> " << c2 << "," << r2;
                }
            }
        }
    }
    EXPECT_EQ(distances.GetHops(board.At(0, 0), board.At(0, 10)), 10);
    // A pair involving kNoTile gives kUnreachableHops instead of a count.
    EXPECT_EQ(distances.GetHops(board.At(0, 0), kNoTile), kUnreachableHops);
    // 11 * 11 = 121 tiles, all reachable as a set.
    EXPECT_EQ(distances.GetAllTiles().Count(), 121);
}

TEST(TileDistances, CannonRangeIsTwoToFiveHops)
{
    const AiTestBoard board(11, 11);
    const TileDistances& distances = board.Graph()->GetDistances();
    const int32_t centre = board.At(5, 5);
    const TileSet& range = distances.GetRangeSet(centre);
    // Rings 2..5 around a tile that has all of them on the board.
    EXPECT_EQ(range.Count(), 12 + 18 + 24 + 30);
    for (int32_t t = 0; t < 121; ++t)
    {
        const int32_t hops = distances.GetHops(centre, t);
        EXPECT_EQ(range.Contains(t), hops >= 2 && hops <= 5) << t;
        EXPECT_EQ(distances.InRange(centre, t), hops >= 2 && hops <= 5) << t;
    }
    // Inserted in increasing index, so listed in decreasing index.
    int32_t previous = kMaxTiles;
    for (const int32_t t : range)
    {
        EXPECT_LT(t, previous);
        previous = t;
    }
}

// On a 3 by 1 board, the two end tiles are 2 hops apart and in range. A neighbour at 1 hop and the
// tile itself at 0 hops are not.
TEST(TileDistances, GoneTilesStillConductDistance)
{
    // Distances belong to the board; a snapshot's tile state plays no part.
    const AiTestBoard board(3, 1);
    const TileDistances& distances = board.Graph()->GetDistances();
    EXPECT_EQ(distances.GetHops(board.At(0, 0), board.At(2, 0)), 2);
    EXPECT_TRUE(distances.InRange(board.At(0, 0), board.At(2, 0)));
    EXPECT_FALSE(distances.InRange(board.At(0, 0), board.At(1, 0)));
    EXPECT_FALSE(distances.InRange(board.At(0, 0), board.At(0, 0)));
}

TEST(TileNeighbours, ListTheGraphsNeighboursInOrder)
{
    const AiTestBoard board(7, 5);
    const TileGraph& graph = *board.Graph();
    // The neighbour table must match graph.Neighbours in both count and order for every tile of a
    // 7 by 5 board.
    const TileNeighbours& table = graph.GetDistances().GetNeighbours();
    ASSERT_EQ(table.GetTileCount(), graph.GetTileCount());
    for (int32_t a = 0; a < graph.GetTileCount(); ++a)
    {
        std::vector<int32_t> expected;
        for (const int32_t b : graph.Neighbours(a))
        {
            expected.push_back(b);
        }
        std::vector<int32_t> listed(table.Of(a).begin(), table.Of(a).end());
        EXPECT_EQ(listed, expected) << "tile " << a;
    }
}
