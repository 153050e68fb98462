/*
 * Tests GameInterfaceModeTable, which holds one state per index, made by a factory, and switches
 * between them. SetMode sets the current state, RequestMode waits for the next Update, and
 * ForceMode switches at once. LoggingFactory makes states that log each enter, update and leave
 * into one shared log. PlayingSequencers marks the current player not idle whenever a command is
 * added, so a test can hold a pending switch until it sets the player idle again. The last tests
 * check how mode ids map to table indices and the table's own built-in states.
 */
#include "game/ui/modes/GameInterfaceModeTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/MatchTestContext.h"
#include "game/match/events/EndTurnEvent.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/match/turns/NullProgressReader.h"

namespace
{
using Log = std::vector<std::string>;

// A state that logs "enter i", "update i", "leave i"; the state at
// submitOnLeave submits a command as it leaves.
class LoggingState : public InterfaceState
{
public:
    // m_log refers to the factory's log, so the factory must outlive every state it creates.
    LoggingState(GameContext& context, GameInterfaceModeTable& table, uint32_t index, Log& log,
                 bool submitOnLeave)
        : InterfaceState(context, table), m_index(index), m_log(log), m_submitOnLeave(submitOnLeave)
    {
    }
    void Enter() override { m_log.push_back("enter " + std::to_string(m_index)); }
    void Update() override { m_log.push_back("update " + std::to_string(m_index)); }
    void Leave() override
    {
        m_log.push_back("leave " + std::to_string(m_index));
        // The command goes to the context's sequencers, so leaving this state makes the current
        // player busy in PlayingSequencers.
        if (m_submitOnLeave)
            SubmitPlayerCommand(SharedPtr<GameEvent>(new EndTurnEvent()));
    }

private:
    uint32_t m_index;
    Log& m_log;
    bool m_submitOnLeave;
};

class LoggingFactory : public InterfaceStateFactory
{
public:
    Log log;
    // 99 is outside the table, so by default no state submits on leave.
    uint32_t submitOnLeave = 99;
    SharedPtr<InterfaceState> CreateState(uint32_t index, GameContext& context,
                                          GameInterfaceModeTable& table) override
    {
        return SharedPtr<InterfaceState>(
            new LoggingState(context, table, index, log, index == submitOnLeave));
    }
};

// Every command submitted keeps the current player's actions playing until
// the test marks them complete.
class PlayingSequencers : public RecordingActionSequencers
{
public:
    int32_t AddEvent(uint32_t playerIndex, const SharedPtr<GameEvent>& event, bool send) override
    {
        // Any added event makes the current player busy until the test sets currentPlayerIdle back
        // to true.
        currentPlayerIdle = false;
        return RecordingActionSequencers::AddEvent(playerIndex, event, send);
    }
};

class PlayingContext : public MatchTestContext
{
public:
    PlayingSequencers playing;
    ActionSequencerSet* GetSequencers() override { return &playing; }
};

// Seat 0 local, 1 computer, 2 remote.
class InterfaceModeTableTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so context, audio and progress exist before match is
    // built from them.
    InterfaceModeTableTest() : match(&context, 3, audio, progress)
    {
        context.match = &match;
        match.AddPlayer(0, WString(), 0, kPlayerLocal, true, false, 0);
        match.AddPlayer(1, WString(), 1, kPlayerComputer, true, false, 1);
        match.AddPlayer(2, WString(), 2, kPlayerRemote, false, false, 2);
    }

    PlayingContext context;
    NullMatchAudio audio;
    NullProgressReader progress;
    MatchFacade match;
    LoggingFactory factory;
};

TEST_F(InterfaceModeTableTest, ARequestWaitsForTheActionsOfLocalAndComputerPlayersOnly)
{
    struct Case
    {
        uint32_t player;
        bool waits;
    };
    for (const Case& test : {Case{0, true}, Case{1, true}, Case{2, false}})
    {
        match.SetCurrentPlayer(test.player);
        GameInterfaceModeTable table(context, factory);
        // A new table starts at index 9.
        EXPECT_EQ(table.GetCurrentIndex(), 9u);
        table.SetMode(9);
        factory.log.clear();
        context.playing.currentPlayerIdle = false;
        table.RequestMode(0);
        table.Update();
        // Seats 0 and 1, the local and computer players, hold the switch while their actions play.
        // Remote seat 2 switches in the same Update.
        if (test.waits)
        {
            // Held: no switch, and no update of the current state meanwhile.
            EXPECT_TRUE(factory.log.empty()) << test.player;
            EXPECT_EQ(table.GetCurrentIndex(), 9u);
            context.playing.currentPlayerIdle = true;
            table.Update();
        }
        EXPECT_EQ(factory.log, (Log{"leave 9", "enter 0", "update 0"})) << test.player;
        EXPECT_EQ(table.GetCurrentIndex(), 0u);
        // The current player is left idle so the next case starts clean.
        context.playing.currentPlayerIdle = true;
    }
}

TEST_F(InterfaceModeTableTest, OfTwoRequestsInAFrameTheLaterIsCarriedOut)
{
    GameInterfaceModeTable table(context, factory);
    table.SetMode(9);
    table.RequestMode(1);
    // The second request replaces the first, so index 1 is never entered.
    table.RequestMode(7);
    table.Update();
    EXPECT_EQ(table.GetCurrentIndex(), 7u);
    EXPECT_EQ(factory.log, (Log{"enter 9", "leave 9", "enter 7", "update 7"}));
}

TEST_F(InterfaceModeTableTest, ALeaveThatSubmitsDelaysTheNextEnterUntilItsActionsComplete)
{
    factory.submitOnLeave = 0;
    GameInterfaceModeTable table(context, factory);
    table.SetMode(0);
    // What a mode does on a click that switches modes.
    table.RequestMode(InterfaceModeIndex(1));
    table.SetBusy();
    table.DeferSwitch();
    factory.log.clear();

    // The leave of state 0 submits a command for seat 0, with send set. That makes the player
    // busy, so the enter of 1 waits through the next Update and happens only once the player is
    // idle.
    table.Update();
    EXPECT_EQ(factory.log, (Log{"leave 0"}));
    ASSERT_EQ(context.playing.added.size(), 1u);
    EXPECT_TRUE(context.playing.added[0].send);
    EXPECT_EQ(context.playing.added[0].playerIndex, 0u);
    table.Update();
    EXPECT_EQ(factory.log, (Log{"leave 0"}));

    context.playing.currentPlayerIdle = true;
    table.Update();
    EXPECT_EQ(factory.log, (Log{"leave 0", "enter 1", "update 1"}));
    EXPECT_FALSE(table.IsBusy());
}

TEST_F(InterfaceModeTableTest, WhileDisabledASwitchHappensButNoStateRuns)
{
    GameInterfaceModeTable table(context, factory);
    table.SetMode(9);
    table.SetBusy();
    table.SetEnabled(false);
    table.RequestMode(10);
    table.Update();
    // The switch still runs its leave and enter while disabled, but no update. Busy clears only on
    // the first enabled Update.
    EXPECT_EQ(factory.log, (Log{"enter 9", "leave 9", "enter 10"}));
    EXPECT_TRUE(table.IsBusy());
    table.SetEnabled(true);
    table.Update();
    EXPECT_FALSE(table.IsBusy());
    EXPECT_EQ(factory.log.back(), "update 10");
}

TEST_F(InterfaceModeTableTest, AnIndexOutsideTheTableIsRefused)
{
    GameInterfaceModeTable table(context, factory);
    table.SetMode(9);
    // Indices 12 and up are refused by all three calls, and index 9 keeps running.
    table.RequestMode(12);
    table.ForceMode(40);
    table.SetMode(0xFFFFFFFFu);
    table.Update();
    EXPECT_EQ(table.GetCurrentIndex(), 9u);
    EXPECT_EQ(factory.log, (Log{"enter 9", "update 9"}));
}

TEST_F(InterfaceModeTableTest, ForceModeSwitchesAtOnceAndDropsWhatWasPending)
{
    GameInterfaceModeTable table(context, factory);
    table.SetMode(0);
    table.RequestMode(2);
    table.SetBusy();
    table.DeferSwitch();
    context.playing.currentPlayerIdle = false;
    // The switch happens at once even though the player is busy. Request 2 and the busy flag are
    // both dropped.
    table.ForceMode(9);
    EXPECT_EQ(factory.log, (Log{"enter 0", "leave 0", "enter 9"}));
    EXPECT_FALSE(table.IsBusy());
    EXPECT_FALSE(table.IsSwitchPending());
    table.Update();
    EXPECT_EQ(factory.log.back(), "update 9");
}

TEST(InterfaceModeIndex, ModeIdsMapToTableIndices)
{
    const int32_t ids[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1};
    // For example, id 9 is index 11 and id 7 is index 0. Ids 5, 6, 10 and -1 all map to index 3.
    const uint32_t indices[] = {8, 1, 5, 2, 4, 3, 3, 0, 7, 11, 3, 3};
    for (size_t i = 0; i < sizeof(ids) / sizeof(ids[0]); ++i)
        EXPECT_EQ(InterfaceModeIndex(ids[i]), indices[i]) << ids[i];
}

TEST(GameInterfaceModeTable, TheTwelveStandInStatesSwitchOnRequest)
{
    MatchTestContext context;
    // Without a factory the table makes its own state for every index.
    GameInterfaceModeTable table(context);
    for (uint32_t index = 0; index < GameInterfaceModeTable::kStateCount; ++index)
        ASSERT_NE(table.GetState(index), nullptr);
    table.SetMode(9);
    table.RequestMode(11);
    table.Update();
    EXPECT_EQ(table.GetCurrentIndex(), 11u);
}
} // namespace
