#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Core/PausableTimer.h"
#include "fakes/FakeClock.h"
#include "game/match/MatchRulesFixture.h"
#include "game/match/events/GameEventType.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchAiView.h"

namespace
{
class MatchTurnsTest : public MatchRulesFixture
{
public:
    // playerCount players, player i owning tile i with a soldier on it, so
    // that everyone is alive.
    void Players(uint32_t playerCount)
    {
        MakeMatch(playerCount);
        BuildBoard();
        for (uint32_t i = 0; i < 20; ++i)
            T(i).ClearContents();
        for (uint32_t i = 0; i < playerCount; ++i)
        {
            T(i).SetOwner(static_cast<int32_t>(i));
            T(i).SetTotalSoldiers(1);
        }
    }

protected:
    size_t Count(uint64_t sound) const
    {
        const std::vector<uint64_t> names = audio.PlayedNames();
        return static_cast<size_t>(std::count(names.begin(), names.end(), sound));
    }

    const uint64_t kCash = MakeStringId("interface_timer_cashtobank").GetValue();
    const uint64_t kCountdown = MakeStringId("interface_timer_clock10to0").GetValue();
    const uint64_t kClock20 = MakeStringId("interface_timer_reached_clock20").GetValue();
};

// The turn timer over the fake clock: the game clock's delta counts it down.
class TurnTimerTest : public MatchTurnsTest
{
protected:
    void SetUp() override
    {
        MatchTurnsTest::SetUp();
        Players(2);
        context.gameClock = &gameClock;
    }

    // Advances the clock by seconds in frames of step, updating the timer
    // each frame.
    void Run(double seconds, double step)
    {
        for (double t = 0.0; t < seconds - 1e-9; t += step)
        {
            clock.Advance(step);
            gameClock.Update();
            match->UpdateTurnTimer();
        }
    }

    FakeClock clock;
    PausableTimer gameClock{CreateTimer()};
};
} // namespace

// Player 2 has left the turn order: 0 -> 1 -> 3 -> 0, a round on the wrap.
TEST_F(MatchTurnsTest, TurnOrderSkipsRemovedPlayers)
{
    Players(4);
    P(2).MarkRemoved();
    P(1).SetFocusTile(&T(1), 0);
    std::vector<uint32_t> order;
    std::vector<uint32_t> rounds;
    for (int turn = 0; turn < 3; ++turn)
    {
        match->EndTurn();
        order.push_back(match->GetCurrentPlayer());
        rounds.push_back(match->GetRoundCount());
    }
    EXPECT_EQ((std::vector<uint32_t>{1, 3, 0}), order);
    EXPECT_EQ((std::vector<uint32_t>{0, 0, 1}), rounds);
    EXPECT_EQ(3u, match->GetPreviousPlayer());
    EXPECT_EQ(order, hud.currentPlayers);
    EXPECT_FALSE(P(1).HasFocusTile());
    EXPECT_EQ(Player::kFocusCleared, P(1).GetFocusType());
    // Each new player's turn start is queued on his own sequencer, unsent.
    ASSERT_EQ(3u, context.sequencers.added.size());
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(order[i], context.sequencers.added[i].playerIndex);
        EXPECT_EQ(kEventStartTurn, context.sequencers.added[i].event->GetEventType());
        EXPECT_FALSE(context.sequencers.added[i].send);
    }
    EXPECT_TRUE(match->IsTurnEnded());

    // Alone in the turn order, the current player moves again.
    P(1).MarkRemoved();
    P(3).MarkRemoved();
    EXPECT_EQ(0u, match->NextPlayerInTurnOrder());
}

// With fewer than two players alive the turn is not handed on.
TEST_F(MatchTurnsTest, EndTurnStopsWhenTheGameIsOver)
{
    Players(2);
    T(1).SetTotalSoldiers(0);
    match->EndTurn();
    EXPECT_EQ(0u, match->GetCurrentPlayer());
    EXPECT_TRUE(context.sequencers.added.empty());
    EXPECT_TRUE(match->IsTurnEnded());
}

// Income from the table for the present tiles, capped at 999 credits.
TEST_F(MatchTurnsTest, StartTurnOfAPersonHere)
{
    Players(2);
    P(0).SetCredits(970);
    match->GetBuildMenu().SetPage(3);
    match->GetBuildMenu().SetButtonState(4, 0);
    match->StartTurn();

    // 18 present tiles: the pair (1, 39) is the last one reached.
    EXPECT_EQ(std::vector<int32_t>{39}, hud.incomes);
    EXPECT_EQ(999, P(0).GetCredits());
    EXPECT_EQ(1u, Count(kCash));
    EXPECT_EQ(7, match->GetBuildMenu().GetPage());
    EXPECT_EQ(1, match->GetBuildMenu().GetButtonState(4));
    ASSERT_EQ(2u, context.recorder.calls.size());
    EXPECT_STREQ("prepared", context.recorder.calls[0].name);
    EXPECT_STREQ("started", context.recorder.calls[1].name);
    EXPECT_EQ((std::vector<std::pair<uint32_t, bool>>{{5, false}}), audio.mutes);
    EXPECT_EQ(std::vector<uint32_t>{0}, context.modes.requested);
    EXPECT_TRUE(context.modes.enabled);
    EXPECT_FALSE(match->IsTurnTimerPaused());
    EXPECT_TRUE(context.sequencers.added.empty());
}

TEST_F(MatchTurnsTest, StartTurnOfAComputerPlayerQueuesItsTurn)
{
    Players(2);
    match->EndTurn(); // round 0, player 1
    context.sequencers.added.clear();
    match->StartTurn();
    EXPECT_EQ((std::vector<std::pair<uint32_t, bool>>{{5, true}}), audio.mutes);
    EXPECT_EQ(std::vector<uint32_t>{9}, context.modes.requested);
    ASSERT_EQ(1u, context.sequencers.added.size());
    EXPECT_EQ(1u, context.sequencers.added[0].playerIndex);
    EXPECT_EQ(kEventComputerTurn, context.sequencers.added[0].event->GetEventType());
    EXPECT_FALSE(context.sequencers.added[0].send);

    // From the second round on, no turn-prepared call.
    match->EndTurn();
    context.recorder.calls.clear();
    match->StartTurn();
    ASSERT_EQ(1u, context.recorder.calls.size());
    EXPECT_STREQ("started", context.recorder.calls[0].name);
    EXPECT_EQ(1u, match->GetRoundCount());
}

// With the developer switch the person here gets a computer turn planned at
// expert strength, online too; never without the switch, and never in a
// tutorial, which queues no computer turn and would wait for ever.
TEST_F(MatchTurnsTest, ComputerPlaysLocalTurnsOnlyWithTheSwitch)
{
    struct Case
    {
        bool on;
        uint32_t gameMode;
        bool computerTurn;
    };
    const Case cases[] = {
        {false, kGameModeLocal, false}, {true, kGameModeLocal, true},     {false, kGameModeOnline, false},
        {true, kGameModeOnline, true},  {true, kGameModeTutorial, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "on " << c.on << " mode " << c.gameMode);
        Players(2);
        context.gameMode = c.gameMode;
        match->SetComputerPlaysLocalTurns(c.on);
        match->StartTurn();
        EXPECT_EQ(c.computerTurn, match->IsLocalTurnByComputer(P(0)));
        EXPECT_EQ(std::vector<uint32_t>{c.computerTurn ? 9u : 0u}, context.modes.requested);
        if (c.computerTurn)
        {
            ASSERT_EQ(1u, context.sequencers.added.size());
            EXPECT_EQ(0u, context.sequencers.added[0].playerIndex);
            EXPECT_EQ(kEventComputerTurn, context.sequencers.added[0].event->GetEventType());
        }
        else
        {
            EXPECT_TRUE(context.sequencers.added.empty());
        }
        EXPECT_EQ(c.computerTurn ? kAiExpert : kAiNone, MatchAiView(*match).GetPlayer(0).aiDifficulty);
        // The computer players keep their own strength.
        EXPECT_FALSE(match->IsLocalTurnByComputer(P(1)));
        context.modes.requested.clear();
        context.sequencers.added.clear();
    }
}

// A tutorial pays its own income and scripts the opponents' turns itself.
TEST_F(MatchTurnsTest, TutorialTurns)
{
    Players(2);
    context.gameMode = 2;
    match->StartTurn();
    EXPECT_EQ(15, P(0).GetCredits());
    match->EndTurn();
    context.sequencers.added.clear();
    match->StartTurn();
    EXPECT_TRUE(context.sequencers.added.empty());

    match->UpdateIncomePreview();
    EXPECT_EQ(15, hud.incomes.back());
    EXPECT_EQ(15, P(1).GetCredits());
}

TEST_F(MatchTurnsTest, RefreshReadiesThePlayersTilesAndEveryonesSoldiers)
{
    T(5).AddBarrack();
    T(5).SetSoldiersBuiltThisTurn(3);
    T(5).AddCannon();
    T(5).SetTotalShells(4);
    T(5).SetShellsBuiltThisTurn(2);
    T(5).AddHarvester();
    T(5).SetTotalSoldiers(6);
    T(5).SetActiveSoldiers(1);
    T(17).AddBarrack();
    T(17).SetTotalSoldiers(5);
    T(0).SetTotalSoldiers(9); // neutral: skipped entirely
    P(0).SetTaxis(2);
    P(0).SetTaxisBoughtThisTurn(1);

    match->RefreshPlayerTiles(0);
    EXPECT_TRUE(T(5).IsBarrackActive());
    EXPECT_EQ(0u, T(5).GetSoldiersBuiltThisTurn());
    EXPECT_TRUE(T(5).IsCannonActive());
    EXPECT_EQ(4u, T(5).GetActiveShells());
    EXPECT_EQ(0u, T(5).GetShellsBuiltThisTurn());
    EXPECT_TRUE(T(5).IsHarvesterActive());
    EXPECT_EQ(6u, T(5).GetActiveSoldiers());
    EXPECT_EQ(4u, hud.tileShells[5]);
    EXPECT_EQ(6u, hud.tileSoldiers[5]);
    EXPECT_FALSE(T(17).IsBarrackActive());
    EXPECT_EQ(5u, T(17).GetActiveSoldiers());
    EXPECT_EQ(0u, T(0).GetActiveSoldiers());
    EXPECT_EQ(2u, P(0).GetTaxisAvailable());
    EXPECT_EQ(0u, P(0).GetTaxisBoughtThisTurn());
}

// A minute in half-second frames: the clock-20 sound once, the countdown
// once for each second from 10 to 1, then the turn ends on its own.
TEST_F(TurnTimerTest, CountsDownWithSoundsAndEndsTheTurn)
{
    context.turnTimeType = 0;
    match->SetTurnTimerState(2);
    EXPECT_EQ(60.0f, match->GetRemainingTurnTime());
    EXPECT_TRUE(match->IsTurnTimerPaused());
    match->SetTurnTimerState(0);

    Run(40.0, 0.5);
    EXPECT_FLOAT_EQ(20.0f, match->GetRemainingTurnTime());
    EXPECT_EQ(1u, Count(kClock20));
    EXPECT_EQ(0u, Count(kCountdown));
    Run(20.0, 0.5);
    EXPECT_EQ(1u, Count(kClock20));
    EXPECT_EQ(10u, Count(kCountdown));
    EXPECT_EQ(0.0f, match->GetRemainingTurnTime());

    ASSERT_EQ(1u, context.recorder.calls.size());
    EXPECT_STREQ("expired", context.recorder.calls[0].name);
    EXPECT_TRUE(match->IsTurnEnded());
    EXPECT_TRUE(match->IsTurnTimerPaused());
    EXPECT_EQ(std::vector<uint32_t>{9}, context.modes.forced);
    ASSERT_EQ(1u, context.sequencers.added.size());
    EXPECT_EQ(kEventEndTurn, context.sequencers.added[0].event->GetEventType());
    EXPECT_TRUE(context.sequencers.added[0].send);

    match->SetTurnTimerState(0);
    Run(2.0, 0.5);
    EXPECT_EQ(1u, context.sequencers.added.size());
}

TEST_F(TurnTimerTest, PausedTimerStandsStill)
{
    context.turnTimeType = 2;
    match->SetTurnTimerState(2);
    EXPECT_EQ(90.0f, match->GetRemainingTurnTime());
    Run(5.0, 0.5); // paused since the match was made
    EXPECT_EQ(90.0f, match->GetRemainingTurnTime());
    match->SetTurnTimerState(0);
    Run(5.0, 0.5);
    EXPECT_FLOAT_EQ(85.0f, match->GetRemainingTurnTime());
    match->SetTurnTimerState(1);
    Run(5.0, 0.5);
    EXPECT_FLOAT_EQ(85.0f, match->GetRemainingTurnTime());
    // A hitch counts as one second at most.
    match->SetTurnTimerState(0);
    Run(3.0, 3.0);
    EXPECT_FLOAT_EQ(84.0f, match->GetRemainingTurnTime());
}

// Without a limit the reset keeps the time and the timer never ends a turn;
// in a tutorial the time never runs down.
TEST_F(TurnTimerTest, UnlimitedAndTutorialTurnsNeverRunOut)
{
    context.turnTimeType = 0;
    match->SetTurnTimerState(2);
    context.turnTimeType = 3;
    match->SetTurnTimerState(2);
    EXPECT_EQ(60.0f, match->GetRemainingTurnTime());
    match->SetTurnTimerState(0);
    Run(70.0, 1.0);
    EXPECT_EQ(0.0f, match->GetRemainingTurnTime());
    EXPECT_TRUE(context.sequencers.added.empty());

    context.turnTimeType = 0;
    context.gameMode = 2;
    match->SetTurnTimerState(2);
    const size_t countdowns = Count(kCountdown);
    Run(70.0, 1.0);
    EXPECT_EQ(60.0f, match->GetRemainingTurnTime());
    EXPECT_TRUE(context.sequencers.added.empty());
    EXPECT_EQ(countdowns, Count(kCountdown));
}

// Time up: a remote player's turn is left to his machine; a turn whose
// actions still play waits for them.
TEST_F(TurnTimerTest, ExpiryWaitsForItsMachineAndItsActions)
{
    match->AddPlayer(1, WString(u"far"), 1, kPlayerRemote, false, false, 1);
    match->SetCurrentPlayer(1);
    match->SetTurnTimerState(2);
    match->SetTurnTimerState(0);
    Run(61.0, 1.0);
    EXPECT_EQ(0.0f, match->GetRemainingTurnTime());
    EXPECT_TRUE(context.sequencers.added.empty());
    EXPECT_EQ(0u, Count(kCountdown)); // no sounds for another machine's turn

    match->SetCurrentPlayer(0);
    context.sequencers.currentPlayerIdle = false;
    Run(3.0, 1.0);
    EXPECT_TRUE(context.sequencers.added.empty());
    context.sequencers.currentPlayerIdle = true;
    Run(1.0, 1.0);
    ASSERT_EQ(1u, context.sequencers.added.size());
    EXPECT_EQ(kEventEndTurn, context.sequencers.added[0].event->GetEventType());
}

TEST(TurnTimeSeconds, ConvertsTheLimitCodes)
{
    EXPECT_EQ(60u, TurnTimeSeconds(0));
    EXPECT_EQ(75u, TurnTimeSeconds(1));
    EXPECT_EQ(90u, TurnTimeSeconds(2));
    EXPECT_EQ(3u, TurnTimeSeconds(3));
    EXPECT_EQ(7u, TurnTimeSeconds(7));
}
