#include "fakes/FakeAiSequencer.h"
#include "fakes/FakePlannerListener.h"
#include "game/actions/turns/PlanExecutor.h"
#include "game/ai/AIPlanner.h"
#include "game/ai/AiRules.h"
#include "game/ai/AiTestBoard.h"
#include "game/ai/TileSets.h"

#include <gtest/gtest.h>

namespace
{

struct GameResult
{
    int32_t winner = 0;
    int32_t turns = 0;
    int32_t rejected = 0;
};

// Computer against computer on a board of width x height with one home tile per
// player (a barrack and soldiers): each turn the player's planner plans on the
// match, the executor turns the plan into events, and the fake match plays them
// through the rules; then the turn ends. Each planning run may make `checks`
// checks, as online.
GameResult PlayGame(uint32_t width, uint32_t height, const std::vector<int32_t>& homes,
                    const std::vector<int32_t>& difficulties, int32_t checks, int32_t maxTurns)
{
    AiTestBoard board(width, height);
    const auto players = static_cast<int32_t>(homes.size());
    AIWorld match = board.MakeWorld(players, 20);
    for (int32_t p = 1; p <= players; ++p)
    {
        AiTileRecord& home = match.Tile(homes[static_cast<size_t>(p - 1)]);
        home.owner = static_cast<uint8_t>(p);
        home.barrack = 1;
        home.soldiers = 4;
        match.Player(p).difficulty = difficulties[static_cast<size_t>(p - 1)];
    }
    match.SetBehaviourSeed(12345);
    // The first turn starts like any other: the home units of player 1 refresh.
    match.SetActivePlayer(players);
    ApplyAction(AiAction{AiActionType::EndTurn, 1, 0, 0}, match);

    Vector<uint32_t> tileIds;
    for (int32_t t = 0; t < match.GetTileCount(); ++t)
    {
        tileIds.PushBack(static_cast<uint32_t>(t));
    }
    FakeAiSequencer sequencer(&match);
    Platform::CrtRandomState waits(1);
    std::vector<AIPlanner> planners(static_cast<size_t>(players + 1));

    GameResult result;
    while (result.turns < maxTurns && match.GetTileSets().GetPlayerList().Count() > 1)
    {
        const int32_t active = match.GetActivePlayer();
        PlannerBudget budget;
        budget.SetTimeLimit(1.0e9);
        budget.Start(checks, true);
        FakePlannerListener listener;
        listener.budget = &budget;
        AIPlanner& planner = planners[static_cast<size_t>(active)];
        planner.SetListener(&listener);
        planner.Think(match);
        for (const AiAction& action : planner.GetPlan())
        {
            EXPECT_TRUE(BuildEventActions(action, active - 1, sequencer, 0, tileIds, false, waits));
        }
        // The match ends the turn, also of a player who is out (its own harvest may
        // have taken its last buildings at the start of the turn).
        ApplyAction(AiAction{AiActionType::EndTurn, 1, 0, 0}, match);
        ++result.turns;
    }
    const PlayerList& left = match.GetTileSets().GetPlayerList();
    result.winner = left.Count() == 1 ? left.First() : 0;
    result.rejected = sequencer.rejected;
    return result;
}

} // namespace

TEST(AiGame, TwoComputersPlayToAWinner)
{
    const GameResult result = PlayGame(4, 4, {0, 15}, {2, 2}, 80, 60);
    EXPECT_NE(result.winner, 0) << "no winner after " << result.turns << " turns";
    EXPECT_EQ(result.rejected, 0);
}

TEST(AiGame, ThreeComputersOfEveryDifficultyPlayToAWinner)
{
    const GameResult result = PlayGame(5, 4, {0, 19, 10}, {0, 1, 2}, 60, 90);
    EXPECT_NE(result.winner, 0) << "no winner after " << result.turns << " turns";
    EXPECT_EQ(result.rejected, 0);
}
