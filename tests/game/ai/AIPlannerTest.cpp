#include "game/ai/AIPlanner.h"
#include "AiTestBoard.h"
#include "VectorCopies.h"
#include "fakes/FakePlannerListener.h"
#include "game/ai/AiRules.h"
#include "game/ai/TileSets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{

using A = AiActionType;

AiAction Act(AiActionType type, int count, int tile, int target = 0)
{
    return AiAction{type, static_cast<uint8_t>(count), static_cast<uint8_t>(tile),
                    static_cast<uint8_t>(target)};
}

const AiAction kEndTurn = Act(A::EndTurn, 1, 0);

// A line of eight tiles. Player 1 (active, 100 credits) holds 0..3 with two
// active soldiers on each of 0 and 1; player 2 holds 6..7 with a soldier on 7.
class Planner : public ::testing::Test
{
protected:
    Planner() : m_board(1, 8), m_world(m_board.MakeWorld(2, 100))
    {
        for (int32_t t = 0; t < 4; ++t)
        {
            m_world.Tile(t).owner = 1;
        }
        for (int32_t t = 0; t < 2; ++t)
        {
            m_world.Tile(t).soldiers = 2;
            m_world.Tile(t).activeSoldiers = 2;
        }
        m_world.Tile(6).owner = 2;
        m_world.Tile(7).owner = 2;
        m_world.Tile(7).soldiers = 1;
    }

    // The snapshot after the plan.
    AIWorld After(const std::vector<AiAction>& plan) const
    {
        AIWorld world = m_world;
        EXPECT_TRUE(ApplyActionList(ToVector(plan), world));
        return world;
    }

    std::vector<AiAction> Simplified(const std::vector<AiAction>& plan)
    {
        m_planner.SetPlan(ToVector(plan));
        m_planner.SimplifyMoves(m_world, After(plan));
        return ToStd(m_planner.GetPlan());
    }

    std::vector<AiAction> Reordered(const std::vector<AiAction>& plan)
    {
        m_planner.SetPlan(ToVector(plan));
        m_planner.ReorderByDistance(m_world, After(plan));
        return ToStd(m_planner.GetPlan());
    }

    AiTestBoard m_board;
    AIWorld m_world;
    AIPlanner m_planner;
};

} // namespace

TEST_F(Planner, RepeatedActionsMergeOnlyWhenMergingIsOn)
{
    for (int i = 0; i < 3; ++i)
    {
        m_planner.AppendToPlan(Act(A::BuildSoldiers, 1, 2));
    }
    m_planner.AppendToPlan(Act(A::BuildSoldiers, 1, 3));
    EXPECT_EQ(ToStd(m_planner.GetPlan()),
              (std::vector<AiAction>{Act(A::BuildSoldiers, 3, 2), Act(A::BuildSoldiers, 1, 3)}));

    AIPlanner plain;
    plain.SetMergeRepeats(false);
    for (int i = 0; i < 3; ++i)
    {
        plain.AppendToPlan(Act(A::BuildSoldiers, 1, 2));
    }
    EXPECT_EQ(plain.GetPlan().Size(), 3u);
}

TEST_F(Planner, SimplifyMovesFoldsPairsThatLeadToTheSameBoard)
{
    // A relay through tile 1 becomes one walk.
    EXPECT_EQ(Simplified({Act(A::MoveSoldiers, 2, 0, 1), Act(A::MoveSoldiers, 2, 1, 2)}),
              (std::vector<AiAction>{Act(A::MoveSoldiers, 2, 0, 2)}));
    // A move partly back shrinks; a move wholly back vanishes.
    EXPECT_EQ(Simplified({Act(A::MoveSoldiers, 2, 0, 1), Act(A::MoveSoldiers, 1, 1, 0)}),
              (std::vector<AiAction>{Act(A::MoveSoldiers, 1, 0, 1)}));
    EXPECT_EQ(Simplified({Act(A::MoveSoldiers, 2, 0, 1), Act(A::MoveSoldiers, 2, 1, 0)}),
              (std::vector<AiAction>{}));
    // Two moves on the same way join at the later one's place.
    EXPECT_EQ(Simplified(
                  {Act(A::MoveSoldiers, 1, 0, 1), Act(A::BuildBarrack, 1, 3), Act(A::MoveSoldiers, 1, 0, 1)}),
              (std::vector<AiAction>{Act(A::BuildBarrack, 1, 3), Act(A::MoveSoldiers, 2, 0, 1)}));
    // A relay whose whole way is too long to walk stays as it is.
    const std::vector<AiAction> far = {Act(A::MoveSoldiers, 2, 0, 1), Act(A::MoveSoldiers, 2, 1, 4)};
    m_world.Tile(4).owner = 1;
    EXPECT_EQ(Simplified(far), far);
}

TEST_F(Planner, ReorderByDistanceBringsNearActionsForward)
{
    EXPECT_EQ(Reordered({Act(A::BuildBarrack, 1, 0), Act(A::BuildCannon, 1, 3), Act(A::BuildBarrack, 1, 1)}),
              (std::vector<AiAction>{Act(A::BuildBarrack, 1, 0), Act(A::BuildBarrack, 1, 1),
                                     Act(A::BuildCannon, 1, 3)}));
    // A walk onto neutral tile 4 goes first when its source is nearer; the barrack
    // on tile 4 follows it, but never comes before it.
    m_world.Tile(3).soldiers = 1;
    m_world.Tile(3).activeSoldiers = 1;
    EXPECT_EQ(Reordered({Act(A::BuildCannon, 1, 3), Act(A::BuildCannon, 1, 0), Act(A::MoveSoldiers, 1, 3, 4),
                         Act(A::BuildBarrack, 1, 4)}),
              (std::vector<AiAction>{Act(A::BuildCannon, 1, 3), Act(A::MoveSoldiers, 1, 3, 4),
                                     Act(A::BuildBarrack, 1, 4), Act(A::BuildCannon, 1, 0)}));
    m_world.Tile(5).owner = 1;
    const std::vector<AiAction> dependent = {Act(A::BuildCannon, 1, 5), Act(A::MoveSoldiers, 1, 3, 4),
                                             Act(A::BuildBarrack, 1, 4)};
    EXPECT_EQ(Reordered(dependent), dependent);
}

TEST_F(Planner, PlayerOutOfTheGameGetsAnEmptyPlan)
{
    m_world.SetActivePlayer(3);
    m_planner.Think(m_world);
    EXPECT_TRUE(m_planner.GetPlan().IsEmpty());
}

TEST_F(Planner, ElapsedTimeCountsOnlyTheRunOfThink)
{
    EXPECT_EQ(m_planner.UpdateElapsed(), 0.0f);
    // Time before the run is not the run's; a quick run takes far less than the pause.
    // The bound is the run's own wall time, so a loaded machine cannot fail it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    m_world.SetActivePlayer(3);
    const auto runStart = std::chrono::steady_clock::now();
    m_planner.Think(m_world);
    const std::chrono::duration<float> run = std::chrono::steady_clock::now() - runStart;
    const float elapsed = m_planner.UpdateElapsed();
    EXPECT_GE(elapsed, 0.0f);
    EXPECT_LE(elapsed, run.count() + 0.01f);
    // Once the run is over the reading stays.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(m_planner.UpdateElapsed(), elapsed);
}

TEST_F(Planner, NothingToImproveLeavesOnlyTheEndOfTurn)
{
    // An inactive barrack, no credits and no soldiers: nothing can be done.
    AIWorld world = m_board.MakeWorld(2);
    world.Tile(0).owner = 1;
    world.Tile(0).barrack = 1;
    world.Tile(7).owner = 2;
    world.Tile(7).soldiers = 1;
    m_planner.Think(world);
    EXPECT_EQ(ToStd(m_planner.GetPlan()), (std::vector<AiAction>{kEndTurn}));
}

TEST_F(Planner, PlanIsLegalEndsTheTurnAndIsTheSameEveryRun)
{
    FakePlannerListener listener;
    m_planner.SetListener(&listener);
    m_planner.Think(m_world);
    const std::vector<AiAction> plan = ToStd(m_planner.GetPlan());
    ASSERT_GE(plan.size(), 2u);
    EXPECT_EQ(plan.back(), kEndTurn);
    AIWorld world = m_world;
    EXPECT_TRUE(ApplyActionList(ToVector(plan), world));
    EXPECT_EQ(listener.starts, 1);
    EXPECT_EQ(listener.finishes, 1);
    EXPECT_GT(listener.checks, 0);

    AIPlanner other;
    other.Think(AIWorld(m_world));
    EXPECT_EQ(ToStd(other.GetPlan()), plan);
}

TEST_F(Planner, StopMidStepStillTakesThatStepsChoice)
{
    FakePlannerListener listener;
    listener.stopAtCheck = 3;
    m_planner.SetListener(&listener);
    m_planner.Think(m_world);
    const std::vector<AiAction> plan = ToStd(m_planner.GetPlan());
    // One chosen candidate (the generators record at most one more per tile after
    // the stop) and the end of turn.
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan.back(), kEndTurn);
    EXPECT_EQ(listener.checksAtStop, 3);
    EXPECT_LT(listener.checks, 20);
}

TEST_F(Planner, PlanningNeverTouchesTheCallersGraphOrCache)
{
    // The caller's world keeps its own tile-set cache; the planner's copies share
    // neither it nor the graph, so their counts stay as they were throughout.
    m_world.GetTileSets();
    struct Watch
    {
        const AIWorld* world;
        int32_t graphCount;
        bool changed = false;
    } watch{&m_world, m_world.GetGraphPointer().GetStrongCount()};
    FakePlannerListener listener;
    listener.context = &watch;
    listener.onCheck = [](void* context)
    {
        auto* w = static_cast<Watch*>(context);
        w->changed |= w->world->GetGraphPointer().GetStrongCount() != w->graphCount;
    };
    m_planner.SetListener(&listener);
    m_planner.Think(m_world);
    EXPECT_GT(listener.checks, 0);
    EXPECT_FALSE(watch.changed);
    EXPECT_EQ(m_world.GetGraphPointer().GetStrongCount(), watch.graphCount);
}

TEST(PlannerBudget, TickModeCountsChecksAndIgnoresTheClock)
{
    PlannerBudget budget;
    budget.SetTimeLimit(1.0e9);
    budget.Start(3, true);
    EXPECT_FALSE(budget.Check(1.0e6));
    EXPECT_FALSE(budget.Check(1.0e6));
    EXPECT_TRUE(budget.Check(0.0));
    EXPECT_TRUE(budget.Check(0.0));

    // Offline the clock decides.
    budget.SetTimeLimit(15.0);
    budget.Start(3, false);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_FALSE(budget.Check(14.9));
    }
    EXPECT_TRUE(budget.Check(15.1));

    // A time limit of 0 cancels in both modes.
    for (const bool tickMode : {false, true})
    {
        budget.Start(PlannerBudget::kOnlineTicks, tickMode);
        budget.SetTimeLimit(1.0e9);
        EXPECT_FALSE(budget.Check(1.0));
        budget.SetTimeLimit(0.0);
        EXPECT_TRUE(budget.Check(1.0));
    }
}

TEST_F(Planner, TickBudgetMakesEveryPeerPlanTheSameTurn)
{
    std::vector<AiAction> plans[2];
    int32_t checks[2] = {};
    for (int peer = 0; peer < 2; ++peer)
    {
        PlannerBudget budget;
        budget.SetTimeLimit(1.0e9);
        budget.Start(40, true);
        FakePlannerListener listener;
        listener.budget = &budget;
        AIPlanner planner;
        planner.SetListener(&listener);
        planner.Think(m_world);
        plans[peer] = ToStd(planner.GetPlan());
        checks[peer] = listener.checksAtStop;
    }
    EXPECT_EQ(checks[0], 40);
    EXPECT_EQ(checks[1], 40);
    EXPECT_EQ(plans[0], plans[1]);
}

TEST_F(Planner, EvacuationStepScoresTheSnapshotAfterItsCandidates)
{
    // A planner for which nothing improves, remembering the last snapshot it scored.
    class Watching : public AIPlanner
    {
    public:
        float ScoreWorld(const AIWorld& world) override
        {
            AIPlanner::ScoreWorld(world);
            last = OwnerPtr<AIWorld>(new AIWorld(world));
            ++scorings;
            return 0.0f;
        }
        OwnerPtr<AIWorld> last;
        int32_t scorings = 0;
    };
    // Player 1's own harvester on tile 2 brings down one-layer tile 1 at the start of
    // its next turn, so the two soldiers there have somewhere to flee: neutral tile 0.
    AIWorld world = m_board.MakeWorld(2);
    for (int32_t t = 1; t <= 3; ++t)
    {
        world.Tile(t).owner = 1;
    }
    world.Tile(2).harvester = 1;
    world.Tile(1).layers = 1;
    world.Tile(1).soldiers = 2;
    world.Tile(1).activeSoldiers = 2;
    world.Tile(7).owner = 2;
    world.Tile(7).soldiers = 1;

    Watching planner;
    planner.Think(world);
    EXPECT_EQ(ToStd(planner.GetPlan()), (std::vector<AiAction>{kEndTurn}));
    // The main step scores the snapshot and its candidates; the evacuation step
    // scores its two moves off tile 1 and then, last, the snapshot itself.
    ASSERT_NE(planner.last.Get(), nullptr);
    EXPECT_GT(planner.scorings, 3);
    EXPECT_TRUE(planner.last->Equals(world));
}
