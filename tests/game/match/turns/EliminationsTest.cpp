#include "game/match/turns/Eliminations.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/match/MatchRulesFixture.h"
#include "game/match/events/Action.h"
#include "game/match/events/EliminationEvent.h"
#include "game/match/events/GameEventType.h"

namespace
{
// An action that runs under a computer player's turn when asked to, and
// records the events it was given as children.
class TurnAction : public Action
{
public:
    bool underComputerTurn = false;
    std::vector<SharedPtr<GameEvent>> children;

    SharedPtr<GameEvent> FindAncestorEvent(const int32_t*, size_t) const override { return {}; }
    bool AddChildToComputerTurn(const SharedPtr<GameEvent>& event) override
    {
        if (!underComputerTurn)
            return false;
        children.push_back(event);
        return true;
    }
};

class EliminationsTest : public MatchRulesFixture
{
protected:
    // Four players on an empty board: player i owns tile i with a soldier.
    void FourPlayers()
    {
        MakeMatch(4);
        BuildBoard();
        for (uint32_t i = 0; i < 20; ++i)
            T(i).ClearContents();
        for (uint32_t i = 0; i < 4; ++i)
        {
            T(i).SetOwner(static_cast<int32_t>(i));
            T(i).SetTotalSoldiers(1);
        }
    }

    std::vector<int32_t> Ids(const Vector<SharedPtr<Player>>& players)
    {
        std::vector<int32_t> ids;
        for (const SharedPtr<Player>& player : players)
            ids.push_back(player->GetId());
        return ids;
    }
};
} // namespace

TEST(ResolveBattle, LargerSideWinsByTheDifference)
{
    const struct
    {
        uint32_t attackers, defenders;
        BattleResult expected;
    } cases[] = {
        {5, 3, {2, 0, kAttackersWin}},
        {3, 5, {0, 2, kDefendersHold}},
        {4, 4, {0, 0, kBothWipedOut}},
        {0, 0, {0, 0, kBothWipedOut}},
        {1, 0, {1, 0, kAttackersWin}},
        {0, 7, {0, 7, kDefendersHold}},
        {0xFFFFFFFFu, 1, {0xFFFFFFFEu, 0, kAttackersWin}},
    };
    for (const auto& c : cases)
    {
        const BattleResult result = ResolveBattle(c.attackers, c.defenders);
        EXPECT_EQ(c.expected.attackersLeft, result.attackersLeft) << c.attackers << " vs " << c.defenders;
        EXPECT_EQ(c.expected.defendersLeft, result.defendersLeft) << c.attackers << " vs " << c.defenders;
        EXPECT_EQ(c.expected.outcome, result.outcome) << c.attackers << " vs " << c.defenders;
    }
}

// 2 taxis, 120 credits and 15 owned tiles: 100 + 120 + 30.
TEST_F(EliminationsTest, ScoreCountsTaxisCreditsAndTiles)
{
    for (uint32_t i = 0; i < 20; ++i)
        T(i).SetOwner(i < 15 ? 0 : 1);
    P(0).SetTaxis(2);
    P(0).SetCredits(120);
    EXPECT_EQ(15u, CountOwnedTiles(*match, P(0)));
    EXPECT_EQ(250u, PlayerScore(*match, P(0)));
    EXPECT_TRUE(ComparePlayerScores(*match, P(1), P(0)));
    EXPECT_FALSE(ComparePlayerScores(*match, P(0), P(1)));
}

// Alive: a tile of his with a building or a soldier, and the flag clear.
TEST_F(EliminationsTest, WhoIsStillInTheMatch)
{
    // The fixture's tiles are bare: both players own tiles but hold nothing.
    EXPECT_TRUE(IsPlayerEliminated(*match, 0));
    EXPECT_EQ(0u, CountPlayersAlive(*match));
    EXPECT_TRUE(IsGameOver(*match));

    T(13).AddHarvester();
    EXPECT_FALSE(IsPlayerEliminated(*match, 0));
    T(17).SetTotalSoldiers(1);
    EXPECT_EQ(2u, CountPlayersAlive(*match));
    EXPECT_FALSE(IsGameOver(*match));

    P(1).SetEliminated(true);
    EXPECT_TRUE(IsPlayerEliminated(*match, 1));
    EXPECT_EQ(1u, CountPlayersAlive(*match));
    EXPECT_TRUE(IsMatchDecided(*match));
    EXPECT_TRUE(IsPlayerEliminated(*match, 9)); // no such player

    // A tile owned by a seat the match has no player for counts for no one.
    P(1).SetEliminated(false);
    T(0).SetOwner(3);
    T(0).AddBarrack();
    EXPECT_EQ(2u, CountPlayersAlive(*match));
}

// Lowest score first (equal scores in player order), the current player last.
TEST_F(EliminationsTest, EliminationOrder)
{
    FourPlayers();
    P(0).SetCredits(50);
    P(1).SetCredits(10);
    P(2).SetCredits(30);
    P(3).SetCredits(10);
    EXPECT_EQ((std::vector<int32_t>{1, 3, 0, 2}), Ids(OrderPlayersForEliminationCheck(*match, 2)));
    P(3).SetCredits(5);
    EXPECT_EQ((std::vector<int32_t>{3, 1, 2, 0}), Ids(OrderPlayersForEliminationCheck(*match, 0)));
}

// A shot that leaves both the only opponent and the current player with
// nothing eliminates the opponent alone.
TEST_F(EliminationsTest, TheCurrentPlayerSurvivesAnExchangeThatLeavesNoOne)
{
    CheckEliminations(context, nullptr);
    EXPECT_TRUE(P(1).IsEliminated());
    EXPECT_FALSE(P(0).IsEliminated());
    ASSERT_EQ(1u, context.sequencers.added.size());
    const auto& entry = context.sequencers.added[0];
    EXPECT_EQ(0u, entry.playerIndex);
    EXPECT_FALSE(entry.send);
    ASSERT_EQ(kEventElimination, entry.event->GetEventType());
    const auto& event = static_cast<const EliminationEvent&>(*entry.event);
    EXPECT_EQ(0u, event.GetEliminatingPlayer());
    EXPECT_EQ(1u, event.GetEliminatedPlayer());
    EXPECT_EQ(0, event.GetCause());

    // Checked again: nobody new.
    CheckEliminations(context, nullptr);
    EXPECT_EQ(1u, context.sequencers.added.size());
}

// Of four players, the two with nothing left go, the weakest first.
TEST_F(EliminationsTest, CheckEliminationsGoesThroughTheOrder)
{
    FourPlayers();
    T(1).SetTotalSoldiers(0);
    T(3).SetTotalSoldiers(0);
    P(1).SetCredits(40);
    P(3).SetCredits(20);
    CheckEliminations(context, nullptr);
    ASSERT_EQ(2u, context.sequencers.added.size());
    EXPECT_EQ(3u,
              static_cast<const EliminationEvent&>(*context.sequencers.added[0].event).GetEliminatedPlayer());
    EXPECT_EQ(1u,
              static_cast<const EliminationEvent&>(*context.sequencers.added[1].event).GetEliminatedPlayer());
    EXPECT_FALSE(P(0).IsEliminated());
    EXPECT_FALSE(P(2).IsEliminated());
}

// During a computer player's turn the elimination becomes a child of its
// turn action instead of going to the end of the queue.
TEST_F(EliminationsTest, EliminationInAComputerTurnIsQueuedUnderIt)
{
    T(17).SetTotalSoldiers(3); // the computer player's
    match->SetCurrentPlayer(1);
    TurnAction action;
    action.underComputerTurn = true;
    EXPECT_TRUE(CheckPlayerElimination(context, P(0), &action));
    EXPECT_EQ(1u, action.children.size());
    EXPECT_TRUE(context.sequencers.added.empty());
    // Already eliminated: nothing more.
    EXPECT_FALSE(CheckPlayerElimination(context, P(0), &action));

    TurnAction outside;
    T(17).SetTotalSoldiers(0);
    EXPECT_TRUE(CheckPlayerElimination(context, P(1), &outside));
    EXPECT_EQ(1u, context.sequencers.added.size());
}

TEST_F(EliminationsTest, WinnerIsTheLastPlayerStillInTheTurnOrder)
{
    FourPlayers();
    EXPECT_EQ(3u, FindWinner(*match));
    P(3).MarkRemoved();
    P(0).MarkRemoved();
    EXPECT_EQ(2u, FindWinner(*match));
    P(1).MarkRemoved();
    P(2).MarkRemoved();
    EXPECT_EQ(0u, FindWinner(*match));
}
