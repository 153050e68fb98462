/*
 * Checks how SpreadTiles, GrowTileSet and OuterRing change a TileSet on a given AIWorld. Most
 * tests use an eight-tile line fixture whose world is rewritten for each case. For every
 * SpreadRule, a test checks which tiles a spread from a start tile reaches and that the step
 * counts it writes equal the distance along the line. Other tests check that walking distances are
 * true shortest hop counts on an 11 by 11 board. They also check that the spread without a
 * distance array gives the same set, in the same order, as the one with it. The rest cover growth
 * rings and the outer ring.
 */
#include "game/ai/TileSpread.h"
#include "AiTestBoard.h"
#include "game/ai/TileDistances.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace
{

std::set<int32_t> Members(const TileSet& set)
{
    std::set<int32_t> out;
    for (const int32_t t : set)
    {
        out.insert(t);
    }
    return out;
}

std::vector<int32_t> Ordered(const TileSet& set)
{
    std::vector<int32_t> out;
    for (const int32_t t : set)
    {
        out.push_back(t);
    }
    return out;
}

// A single column of tiles: tile r touches r - 1 and r + 1 only.
class LineBoard : public ::testing::Test
{
protected:
    // m_board is declared first, so it exists before MakeWorld is called on it.
    LineBoard() : m_board(1, 8), m_world(m_board.MakeWorld(2)) {}

    // Either list may be shorter than the board. Tiles past its end keep their previous values.
    void SetLine(std::initializer_list<int> layers, std::initializer_list<int> owners)
    {
        int32_t t = 0;
        for (const int l : layers)
        {
            m_world.Tile(t++).layers = static_cast<uint8_t>(l);
        }
        t = 0;
        for (const int o : owners)
        {
            m_world.Tile(t++).owner = static_cast<uint8_t>(o);
        }
    }

    // Uses the overload that fills m_distances, so the caller can check step counts afterwards.
    std::set<int32_t> Spread(std::initializer_list<int32_t> start, const SpreadRule& rule)
    {
        TileSet set;
        for (const int32_t t : start)
        {
            set.Insert(t);
        }
        SpreadTiles(set, rule, m_world, m_distances);
        return Members(set);
    }

    AiTestBoard m_board;
    AIWorld m_world;
    // Left uninitialised. The line tests read entries only for the tiles a spread reached.
    int32_t m_distances[kMaxTiles];
};

} // namespace

TEST_F(LineBoard, EachSpreadRuleStopsWhereItsConditionFails)
{
    struct Case
    {
        const char* what;
        std::vector<int> layers;
        std::vector<int> owners;
        int32_t start;
        SpreadRule rule;
        std::set<int32_t> reached;
    };
    const std::vector<Case> cases = {
        {"plain ignores state",
         {0, 0, 0, 0, 0, 0, 0, 0},
         {},
         0,
         SpreadRule::Plain(),
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"alive stops at a gone tile", {3, 3, 3, 0, 3, 3, 3, 3}, {}, 0, SpreadRule::Alive(), {0, 1, 2}},
        {"walking stops three steps out",
         {3, 3, 3, 3, 3, 3, 3, 3},
         {1, 1, 1, 1, 1, 1, 1, 1},
         0,
         SpreadRule::Walking(1),
         {0, 1, 2, 3}},
        {"walking never passes another owner",
         {3, 3, 3, 3, 3, 3, 3, 3},
         {1, 1, 2, 1, 1, 1, 1, 1},
         0,
         SpreadRule::Walking(1),
         {0, 1}},
        {"walking needs alive tiles",
         {3, 0, 3, 3, 3, 3, 3, 3},
         {1, 1, 1, 1, 1, 1, 1, 1},
         0,
         SpreadRule::Walking(1),
         {0}},
        {"region of gone neutral tiles",
         {3, 0, 0, 3, 0, 3, 3, 3},
         {0, 0, 0, 0, 0, 0, 0, 0},
         1,
         SpreadRule::Region(0, false),
         {1, 2}},
        {"region of alive owned tiles",
         {3, 3, 3, 3, 3, 3, 3, 3},
         {2, 2, 2, 1, 2, 2, 2, 2},
         0,
         SpreadRule::Region(2, true),
         {0, 1, 2}},
        {"reaching takes any first step",
         {3, 3, 3, 3, 3, 3, 3, 3},
         {1, 2, 2, 2, 2, 2, 2, 2},
         0,
         SpreadRule::Reaching(1, 1),
         {0, 1}},
        {"reaching then walks own tiles",
         {3, 3, 3, 3, 3, 3, 3, 3},
         {1, 2, 1, 1, 1, 1, 1, 1},
         0,
         SpreadRule::Reaching(1, 1),
         {0, 1, 2, 3}},
        {"reaching needs the minimum layers",
         {3, 3, 1, 3, 3, 3, 3, 3},
         {1, 1, 1, 1, 1, 1, 1, 1},
         0,
         SpreadRule::Reaching(1, 2),
         {0, 1}},
        {"single-layer chain needs one layer on both ends",
         {1, 1, 1, 2, 1, 1, 1, 1},
         {},
         0,
         SpreadRule::SingleLayerChain(),
         {0, 1, 2}},
        {"single-layer chain never leaves a higher start",
         {2, 1, 1, 1, 1, 1, 1, 1},
         {},
         0,
         SpreadRule::SingleLayerChain(),
         {0}},
        {"collapse enters one-layer tiles from anywhere",
         {3, 1, 1, 2, 1, 1, 1, 1},
         {},
         0,
         SpreadRule::Collapse(),
         {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        // All eight tiles are rewritten for each case, with owner 0 where the owners list is
        // empty. The cases share m_world, and without this a previous case's layers or owners
        // would change the result.
        for (size_t t = 0; t < c.layers.size(); ++t)
        {
            m_world.Tile(static_cast<int32_t>(t)).layers = static_cast<uint8_t>(c.layers[t]);
            m_world.Tile(static_cast<int32_t>(t)).owner =
                t < c.owners.size() ? static_cast<uint8_t>(c.owners[t]) : 0;
        }
        EXPECT_EQ(Spread({c.start}, c.rule), c.reached) << c.what;
        for (const int32_t t : c.reached)
        {
            // On a line the step count is the index distance. For example, the gone-neutral region
            // that starts at tile 1 reaches tile 2 at 1 step.
            EXPECT_EQ(m_distances[t], std::abs(t - c.start)) << c.what;
        }
    }
}

TEST_F(LineBoard, ChainedReachingSpreadsRestartFromEveryReachedTile)
{
    // Own tile 0, enemies at 1 and 2, own tiles beyond: the second spread starts at
    // tile 1 as well, so its first step into tile 2 ignores ownership and the walk
    // goes on through own tiles up to three steps from there.
    SetLine({3, 3, 3, 3, 3, 3, 3, 3}, {1, 2, 2, 1, 1, 1, 1, 1});
    TileSet set;
    set.Insert(0);
    // From tile 0, the first step into enemy tile 1 is allowed. From tile 1, the walk needs own
    // tiles and tile 2 belongs to player 2, so it stops.
    SpreadTiles(set, SpreadRule::Reaching(1, 3), m_world);
    EXPECT_EQ(Members(set), (std::set<int32_t>{0, 1}));
    SpreadTiles(set, SpreadRule::Reaching(1, 3), m_world);
    EXPECT_EQ(Members(set), (std::set<int32_t>{0, 1, 2, 3, 4}));
}

TEST(TileSpread, WalkingRangeIsTheTrueShortestDistance)
{
    // The work list is depth first; distances must still come out minimal.
    const AiTestBoard board(11, 11);
    AIWorld world = board.MakeWorld(1);
    for (int32_t t = 0; t < 121; ++t)
    {
        world.Tile(t).owner = 1;
    }
    const int32_t centre = board.At(5, 5);
    TileSet set;
    set.Insert(centre);
    int32_t distances[kMaxTiles];
    SpreadTiles(set, SpreadRule::Walking(1), world, distances);
    // The expected count is the centre plus rings of 6, 12 and 18 tiles at one, two and three
    // hops.
    EXPECT_EQ(set.Count(), 1 + 6 + 12 + 18);
    // The board graph's own hop counts serve as the reference distances.
    const TileDistances& hops = board.Graph()->GetDistances();
    for (int32_t t = 0; t < 121; ++t)
    {
        const int32_t h = hops.GetHops(centre, t);
        EXPECT_EQ(set.Contains(t), h <= 3) << t;
        // Tiles beyond three hops must read kUnreachableHops. So the spread writes every entry of
        // the array, not only the entries of the tiles it reached.
        EXPECT_EQ(distances[t], h <= 3 ? h : kUnreachableHops) << t;
    }
}

TEST(TileSpread, SpreadsWithoutStepCountsBuildTheSameSetsInTheSameOrder)
{
    // The spread that returns step counts is the reference; the one without them
    // grows each tile once where the rule ignores steps. Every rule on mixed boards
    // from several starts must give the same set, link for link.
    const AiTestBoard board(11, 11);
    const SpreadRule rules[] = {SpreadRule::Plain(),          SpreadRule::Alive(),
                                SpreadRule::Walking(1),       SpreadRule::Region(2, true),
                                SpreadRule::Region(0, false), SpreadRule::Reaching(1, 2),
                                SpreadRule::Reaching(2, 1),   SpreadRule::SingleLayerChain(),
                                SpreadRule::Collapse()};
    // A fixed seed and a fixed linear congruential step make the twenty boards the same on every
    // run.
    uint32_t random = 12345;
    const auto next = [&random](uint32_t n)
    {
        random = random * 1103515245u + 12345u;
        return (random >> 16) % n;
    };
    for (int boardNumber = 0; boardNumber < 20; ++boardNumber)
    {
        AIWorld world = board.MakeWorld(2);
        for (int32_t t = 0; t < 121; ++t)
        {
            world.Tile(t).layers = static_cast<uint8_t>(next(4));
            // Gone tiles are always neutral. Alive tiles get a random owner from 0..2.
            world.Tile(t).owner = static_cast<uint8_t>(world.Tile(t).layers > 0 ? next(3) : 0);
        }
        TileSet start;
        // Each board gets one to four random start tiles, and the same tile may be drawn more than
        // once.
        const uint32_t starts = 1 + next(4);
        for (uint32_t i = 0; i < starts; ++i)
        {
            start.Insert(static_cast<int32_t>(next(121)));
        }
        for (const SpreadRule& rule : rules)
        {
            // Each rule starts from its own copy of the same start set, for both the reference
            // spread and the fast one.
            TileSet reference = start;
            int32_t distances[kMaxTiles];
            SpreadTiles(reference, rule, world, distances);
            TileSet fast = start;
            SpreadTiles(fast, rule, world);
            // Ordered checks that the tiles come in the same order. The second check uses
            // TileSet's own equality. Unary plus makes kind print as a number.
            EXPECT_EQ(Ordered(fast), Ordered(reference))
                << "board " << boardNumber << ", rule " << +rule.kind;
            EXPECT_EQ(fast, reference) << "board " << boardNumber << ", rule " << +rule.kind;
        }
    }
}

TEST_F(LineBoard, GrowthAddsOneRingByEachRule)
{
    struct Case
    {
        GrowthRule rule;
        std::set<int32_t> grown;
    };
    // Layers 0 1 2 3 4 5 6 7 = 3 2 5 1 3 0 4 2; grown from tiles 3 (one layer) and 6 (four).
    SetLine({3, 2, 5, 1, 3, 0, 4, 2}, {});
    // For AliveRing, tile 3 adds its neighbours 2 and 4. Tile 6 adds 7 but not 5, because tile 5
    // is gone. Together with the two start tiles this gives {2, 3, 4, 6, 7}.
    const Case cases[] = {
        {GrowthRule::AliveRing, {2, 3, 4, 6, 7}},
        {GrowthRule::ChainDown, {3, 6, 7}},
        {GrowthRule::ChainDown2, {3, 4, 6, 7}},
    };
    for (const Case& c : cases)
    {
        TileSet set;
        set.Insert(3);
        set.Insert(6);
        GrowTileSet(set, c.rule, m_world);
        EXPECT_EQ(Members(set), c.grown);
    }
}

TEST_F(LineBoard, GrowthDoesNotGrowTheTilesItAdded)
{
    SetLine({3, 3, 3, 3, 3, 3, 3, 3}, {});
    TileSet set;
    set.Insert(3);
    GrowTileSet(set, GrowthRule::AliveRing, m_world);
    // The new tiles 4 and 2 are placed in front of start tile 3. Tiles 1 and 5 are absent, which
    // shows the added tiles were not grown again.
    EXPECT_EQ(Ordered(set), (std::vector<int32_t>{4, 2, 3}));
}

TEST_F(LineBoard, OuterRingHoldsOnlyTheAliveRing)
{
    SetLine({3, 0, 3, 3, 3, 3, 3, 3}, {});
    TileSet set;
    set.Insert(2);
    set.Insert(3);
    // The ring leaves out the tiles of the set itself and gone tile 1, which leaves only tile 4.
    EXPECT_EQ(Members(OuterRing(set, m_world)), (std::set<int32_t>{4}));
    set.Clear();
    set.Insert(0);
    // Tile 0's only neighbour on the line is the gone tile 1, so its ring is empty.
    EXPECT_TRUE(OuterRing(set, m_world).IsEmpty());
}
