/*
 * Tests OpponentPlanner and its board helpers on the MatchRulesFixture board with player 1 to
 * move. Plan builds a fresh SoldierTable from the grid and plans player 1's turn under the given
 * flags, and Move builds the expected action. The tests cover the minimum walkers to move, attack
 * sizing, room and safety when regrouping, and how TryAdd updates the table. They also cover
 * command validity and board searches.
 */
#include "game/progress/tutorial/OpponentPlanner.h"

#include "game/match/MatchRulesFixture.h"
#include "game/progress/tutorial/SoldierTable.h"
#include "game/progress/tutorial/TutorialBoard.h"

#include <gtest/gtest.h>

namespace
{
// The fixture's board in the turn of the computer player 1 (2, 3, 17). Its
// graph numbers nodes as the board does (tile_003 is node 2).
class OpponentPlannerTest : public MatchRulesFixture
{
protected:
    void SetUp() override
    {
        MatchRulesFixture::SetUp();
        match->SetCurrentPlayer(1);
    }

    void Walkers(uint32_t tile, uint32_t count)
    {
        // Setting both counts makes every walker on the tile movable.
        T(tile).SetTotalSoldiers(count);
        T(tile).SetActiveSoldiers(count);
    }

    Vector<AiAction> Plan(uint32_t flags)
    {
        SoldierTable table(*match->GetMapGrid());
        // A new table for each plan means earlier plans don't affect later ones.
        return OpponentPlanner(*match, table).PlanTurn(1, flags);
    }

    static AiAction Move(uint32_t count, uint32_t from, uint32_t to)
    {
        return AiAction{AiActionType::MoveSoldiers, static_cast<uint8_t>(count), static_cast<uint8_t>(from),
                        static_cast<uint8_t>(to)};
    }
};
} // namespace

TEST_F(OpponentPlannerTest, OneMovableWalkerNeverMoves)
{
    Walkers(2, 1);
    // With every flag on, a lone walker still stays.
    EXPECT_EQ(Plan(kPlanAttack | kPlanExpand | kPlanRegroup).Size(), 0u);
}

TEST_F(OpponentPlannerTest, AnAttackNeedsTwoMoreWalkersThanTheDefendersAndLeavesOne)
{
    T(1).SetTotalSoldiers(3); // the person's tiles next to 2, 1 first
    T(5).SetTotalSoldiers(3);
    Walkers(2, 4);
    // Four walkers against three defenders are not enough. Five are (3 + 2), and the attack sends
    // four, leaving one behind.
    EXPECT_EQ(Plan(kPlanAttack).Size(), 0u);
    Walkers(2, 5);
    const Vector<AiAction> plan = Plan(kPlanAttack);
    ASSERT_EQ(plan.Size(), 1u);
    EXPECT_EQ(plan[0], Move(4, 2, 1));
}

TEST_F(OpponentPlannerTest, RegroupingNeedsRoomAndCarefulRegroupingASafeTile)
{
    // Tile 2's only own tile on foot is 3; a harvester on 7, as high as 3,
    // can bring 3 down.
    struct Case
    {
        const char* name;
        uint32_t onTarget;
        bool harvesterNextToTarget;
        uint32_t flags;
        bool moves;
    } cases[] = {
        {"room on 3", 10, false, kPlanRegroup, true},
        {"3 is full", 16, false, kPlanRegroup, false},
        {"3 collapsable, not careful", 0, true, kPlanRegroup, true},
        {"3 collapsable, careful", 0, true, kPlanRegroup | kPlanRegroupCarefully, false},
    };
    for (const Case& c : cases)
    {
        // Each case runs the fixture's setup again, with player 1 to move, before setting its own
        // tiles.
        SetUp();
        Walkers(2, 6);
        T(3).SetTotalSoldiers(c.onTarget);
        if (c.harvesterNextToTarget)
        {
            T(7).AddHarvester();
            T(7).SetLayers(2);
        }
        const Vector<AiAction> plan = Plan(c.flags);
        ASSERT_EQ(plan.Size(), c.moves ? 1u : 0u) << c.name;
        if (c.moves)
        {
            EXPECT_EQ(plan[0].target, 3) << c.name;
            EXPECT_GE(plan[0].count, 1) << c.name;
            EXPECT_LE(plan[0].count, 5) << c.name << ": one walker stays";
        }
    }
}

TEST_F(OpponentPlannerTest, ACarefulRegroupLeavesATileAboutToFallWithEveryWalker)
{
    T(2).SetLayers(1);
    T(6).AddHarvester(); // one layer: it cannot bring down 3, which has two
    Walkers(2, 6);
    const Vector<AiAction> plan = Plan(kPlanRegroup | kPlanRegroupCarefully);
    ASSERT_EQ(plan.Size(), 1u);
    // All six walkers leave tile 2, none staying behind as in a usual regroup.
    EXPECT_EQ(plan[0], Move(6, 2, 3));
}

TEST_F(OpponentPlannerTest, LaterCommandsOfATurnSeeTheWalkersMovedBefore)
{
    Walkers(2, 6);
    T(3).SetTotalSoldiers(12);
    SoldierTable table(*match->GetMapGrid());
    OpponentPlanner planner(*match, table);
    Vector<AiAction> turn;
    // Tile 3 holds 12, so 3 walkers make 15; 2 more would make 17, while 1 more makes 16. Tile 2
    // starts with 6 and has 2 left after moving 3 and 1, so 3 are refused but 2 are accepted,
    // leaving 0. TryAdd itself lets a tile empty, and refused adds append nothing.
    EXPECT_TRUE(planner.TryAdd(turn, AiActionType::MoveSoldiers, 3, 2, 3));
    EXPECT_FALSE(planner.TryAdd(turn, AiActionType::MoveSoldiers, 2, 2, 3)) << "3 has room for one more";
    EXPECT_TRUE(planner.TryAdd(turn, AiActionType::MoveSoldiers, 1, 2, 3));
    EXPECT_FALSE(planner.TryAdd(turn, AiActionType::MoveSoldiers, 3, 2, 6)) << "2 has two walkers left";
    EXPECT_TRUE(planner.TryAdd(turn, AiActionType::MoveSoldiers, 2, 2, 6));
    EXPECT_EQ(table[2].movable, 0u);
    EXPECT_EQ(table[3].total, 16u);
    EXPECT_EQ(turn.Size(), 3u);
}

// Only moves change the table: a build or a shot moves no walker.
TEST_F(OpponentPlannerTest, BuildsAndShotsLeaveTheTableAlone)
{
    Walkers(2, 6);
    T(2).AddCannon();
    T(2).SetCannonActive(true);
    T(2).SetTotalShells(2);
    T(2).SetActiveShells(2);
    P(1).SetCredits(100);
    SoldierTable table(*match->GetMapGrid());
    OpponentPlanner planner(*match, table);
    Vector<AiAction> turn;
    EXPECT_TRUE(planner.TryAdd(turn, AiActionType::BuildBarrack, 0, 3));
    EXPECT_TRUE(planner.TryAdd(turn, AiActionType::UseShells, 2, 2, 13));
    EXPECT_EQ(table[2].movable, 6u);
    EXPECT_EQ(table[2].total, 6u);
    EXPECT_EQ(table[0].total, 0u);
    EXPECT_EQ(table[13].total, 0u);
    // The stored action keeps the count, source and target as given.
    EXPECT_EQ(turn[1], (AiAction{AiActionType::UseShells, 2, 2, 13}));
}

TEST_F(OpponentPlannerTest, CommandsAreValidOnlyInAComputerPlayersTurn)
{
    Walkers(2, 6);
    SoldierTable table(*match->GetMapGrid());
    const OpponentCommand move{AiActionType::MoveSoldiers, 2, 2, 6};
    EXPECT_TRUE(move.IsValid(*match, table));
    // The same command is invalid in player 0's turn.
    match->SetCurrentPlayer(0);
    EXPECT_FALSE(move.IsValid(*match, table));
    match->SetCurrentPlayer(1);
    // A UseTaxi with the same numbers and a move of zero walkers are both invalid.
    EXPECT_FALSE((OpponentCommand{AiActionType::UseTaxi, 1, 2, 6}.IsValid(*match, table)));
    EXPECT_FALSE((OpponentCommand{AiActionType::MoveSoldiers, 0, 2, 6}.IsValid(*match, table)));
}

TEST_F(OpponentPlannerTest, SearchesFollowTheirStepRule)
{
    const MapGrid& grid = *match->GetMapGrid();
    T(13).SetTotalSoldiers(2);
    struct Case
    {
        const char* name;
        uint32_t start;
        uint32_t goal;
        uint32_t step;
        bool found;
    } cases[] = {
        {"own tile, goal owned", 1, kGoalOwned, kStepAny, true},
        {"walkers anywhere on the board", 0, kGoalOwnedWithWalkers, kStepAny, true},
        {"through the owned 17", 16, kGoalOwnedWithWalkers, kStepOwned, true},
        {"no one-layer path from 16", 16, kGoalOwnedWithWalkers, kStepOneLayer, false},
        {"no walkers near 3 by one-layer tiles", 3, kGoalOwnedWithWalkers, kStepOneLayer, false},
    };
    // Each case searches from its start tile under a goal and a step rule; found says whether the
    // goal was reached.
    for (const Case& c : cases)
        EXPECT_EQ(SearchBoard(grid, 0, T(c.start), c.goal, c.step), c.found) << c.name;
}

TEST_F(OpponentPlannerTest, EnemyTilesAreReachableUnlessOneWithWalkersOrBuildingsIsCutOff)
{
    const MapGrid& grid = *match->GetMapGrid();
    Vector<SearchRule> oneLayer;
    oneLayer.PushBack({kGoalOwnedWithWalkers, kStepOneLayer});
    EXPECT_TRUE(AreEnemyTilesReachable(grid, 0, oneLayer)) << "the opponent holds only empty tiles";
    T(13).SetTotalSoldiers(2);
    T(3).AddBarrack();
    EXPECT_FALSE(AreEnemyTilesReachable(grid, 0, oneLayer));
    Vector<SearchRule> rules = oneLayer;
    // Adding a second rule with kStepAny makes the result true again, so the rules do not all have
    // to hold.
    rules.PushBack({kGoalOwnedWithWalkers, kStepAny});
    EXPECT_TRUE(AreEnemyTilesReachable(grid, 0, rules));
}
