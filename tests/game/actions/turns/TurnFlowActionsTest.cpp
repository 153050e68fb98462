#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Core/OwnerPtr.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeMatchApplication.h"
#include "fakes/MatchTestContext.h"
#include "fakes/RecordingActionAudio.h"
#include "fakes/RecordingActionHud.h"
#include "fakes/RecordingMatchAudio.h"
#include "fakes/RecordingMatchHud.h"
#include "fakes/RecordingMatchMessageSender.h"
#include "fakes/RecordingWorldView.h"
#include "game/actions/GameActionFactory.h"
#include "game/actions/sequencing/GameActionSequencerSet.h"
#include "game/actions/services/ActionServices.h"
#include "game/actions/services/PlannerAccess.h"
#include "game/actions/turns/AiTurnAction.h"
#include "game/actions/turns/ScriptedTurnAction.h"
#include "game/ai/AIPlanner.h"
#include "game/match/RuleContent.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/CameraMoveEvent.h"
#include "game/match/events/CancelActionsEvent.h"
#include "game/match/events/ComputerTurnEvent.h"
#include "game/match/events/DebugBuildBarrackEvent.h"
#include "game/match/events/DebugBuildCannonEvent.h"
#include "game/match/events/DebugBuildHarvesterEvent.h"
#include "game/match/events/DebugDropTileEvent.h"
#include "game/match/events/DebugRaiseTileEvent.h"
#include "game/match/events/DebugRemoveBarrackEvent.h"
#include "game/match/events/DebugRemoveCannonEvent.h"
#include "game/match/events/DebugRemoveHarvesterEvent.h"
#include "game/match/events/DebugSetCreditsEvent.h"
#include "game/match/events/DebugSetDestructibleEvent.h"
#include "game/match/events/DebugSetOwnerEvent.h"
#include "game/match/events/DebugSetShellsEvent.h"
#include "game/match/events/DebugSetSoldiersEvent.h"
#include "game/match/events/EliminationEvent.h"
#include "game/match/events/EndTurnEvent.h"
#include "game/match/events/MatchOverEvent.h"
#include "game/match/events/ScriptedTurnEvent.h"
#include "game/match/events/ShellBuildCountEvent.h"
#include "game/match/events/SoldierBuildCountEvent.h"
#include "game/match/events/SoldierCountEvent.h"
#include "game/match/events/TurnNoticeEvent.h"
#include "game/match/events/TurnTimerControlEvent.h"
#include "game/match/events/WaitEvent.h"
#include "game/match/play/WorldView.h"
#include "game/match/rules/GameRules.h"
#include "game/match/rules/SessionProperties.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullProgressReader.h"
#include "tests/fakes/NullMatchMessageSender.h"

namespace
{
// The listener's callbacks that the turn flow raises, as lines.
class TurnFlowListener : public RecordingListener
{
public:
    std::vector<std::string> lines;

    void OnPlayerEliminated(uint32_t by, uint32_t who) override { Add("eliminated", by, who); }
    void OnEliminationCompleted(uint32_t by, uint32_t who) override { Add("completed", by, who); }
    void OnMatchOver(uint32_t winner) override { lines.push_back("over " + std::to_string(winner)); }

private:
    void Add(const char* name, uint32_t a, uint32_t b)
    {
        lines.push_back(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b));
    }
};

// The match's context with the real sequencers, a sub-state, the
// application and the world view.
class TurnFlowContext : public MatchTestContext
{
public:
    OwnerPtr<GameActionSequencerSet> set;
    uint32_t subState = 0;
    bool computerPauses = false;
    FakeMatchApplication app;
    RecordingWorldView view;

    ActionSequencerSet* GetSequencers() override { return set.Get(); }
    uint32_t GetSubState() const override { return subState; }
    void SetSubState(uint32_t state) override { subState = state; }
    MatchApplication* GetApp() override { return &app; }
    WorldView* GetWorldView() override { return &view; }
    bool GetComputerPauses() const override { return computerPauses; }
    void SetComputerPauses(bool pauses) override { computerPauses = pauses; }
};

// The game's actions, with each event's type (and a wait's seconds) recorded
// as its action is made, that is in the order the events are queued.
class RecordingFactory : public SequencedActionFactory
{
public:
    struct Made
    {
        int32_t type;
        float seconds;
    };
    explicit RecordingFactory(GameActionFactory& actions) : m_actions(actions) {}
    std::vector<Made> made;

    OwnerPtr<SequencedAction> CreateSequenced(const GameEvent& event, ActionKind kind) override
    {
        const float seconds =
            event.GetEventType() == kEventWait ? static_cast<const WaitEvent&>(event).GetWaitTime() : 0.0f;
        made.push_back({event.GetEventType(), seconds});
        return m_actions.CreateSequenced(event, kind);
    }
    std::vector<float> Waits() const
    {
        std::vector<float> waits;
        for (const Made& entry : made)
            if (entry.type == kEventWait)
                waits.push_back(entry.seconds);
        return waits;
    }
    size_t Count(int32_t type) const
    {
        size_t count = 0;
        for (const Made& entry : made)
            count += entry.type == type ? 1 : 0;
        return count;
    }

private:
    GameActionFactory& m_actions;
};

// A planner whose plan is given, and whose run lasts until the test lets it
// end or it is asked to stop; it notes the thread it ran on.
class HeldPlanner : public AIPlanner
{
public:
    Vector<AiAction> plan;
    std::atomic<bool> release{true};
    std::atomic<bool> thinking{false};
    std::atomic<int> runs{0};
    std::thread::id ranOn;

    void Think(const AIWorld&) override
    {
        thinking = true;
        ranOn = std::this_thread::get_id();
        for (int i = 0; i < 20000 && !release && !IsStopRequested(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++runs;
        thinking = false;
    }
    const Vector<AiAction>& GetPlan() const override { return plan; }
    void RequestStop() override
    {
        AIPlanner::RequestStop();
        stopRequests++;
    }
    std::atomic<int> stopRequests{0};
};

// Every player plans with the one planner; the time limits and budgets set
// are recorded.
class TestPlanners : public PlannerAccess
{
public:
    HeldPlanner planner;
    std::vector<double> limits;
    std::atomic<int32_t> checks{0};
    std::atomic<bool> bounded{false};

    AIPlanner* GetPlanner(uint32_t) override { return &planner; }
    void SetTimeLimit(double seconds) override { limits.push_back(seconds); }
    void StartBudget(int32_t count, bool bound) override
    {
        checks = count;
        bounded = bound;
    }
};

void SetSessionFlag(const char* key, bool on)
{
    SetBool(const_cast<SessionProperties&>(*SessionProperties::GetLoaded()), key, on);
}

// A match on a row of tiles, one per player with soldiers on it plus one
// neutral tile, played by the real sequencers and the game's actions.
class TurnFlowActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        content.AddPlayableContent();
        ASSERT_EQ(content.Load(), ReadResult::Ok);
        String failure;
        ASSERT_TRUE(TryLoadGameRules(content.Group(), failure)) << failure.CStr();
        services.hud = &hud;
        services.planners = &planners;
        services.audio = &sounds;
        context.listener = &listener;
    }

    // The queued actions go before the planners and the match they use.
    void TearDown() override { context.set.Reset(); }

    void MakeMatch(const std::vector<PlayerKind>& kinds)
    {
        const uint32_t count = static_cast<uint32_t>(kinds.size());
        context.set.Reset();
        match = MakeOwned<MatchFacade>(&context, count, audio, progress);
        match->SetHud(&matchHud);
        context.match = match.Get();
        for (uint32_t i = 0; i < count; ++i)
            match->AddPlayer(i, WString(u"p"), static_cast<int32_t>(i), kinds[i], kinds[i] != kPlayerRemote,
                             i == 0, static_cast<int32_t>(i));
        auto grid = MakeOwned<MapGrid>(count + 1, 1u, nullptr);
        for (uint32_t i = 0; i <= count; ++i)
        {
            Tile* tile = grid->TileByIndex(i);
            char name[16];
            std::snprintf(name, sizeof name, "tile_%03u", i + 1);
            tile->SetName(String(name));
            tile->SetState(kTileStatePresent);
            tile->SetLayers(2);
            if (i < count)
            {
                tile->SetOwner(static_cast<int32_t>(i));
                tile->SetTotalSoldiers(4);
            }
        }
        match->SetMapGrid(static_cast<OwnerPtr<MapGrid>&&>(grid));
        recording.made.clear();
        context.set = MakeOwned<GameActionSequencerSet>(context, count, sender, recording);
    }

    void Queue(uint32_t player, GameEvent* event)
    {
        context.set->AddEvent(player, SharedPtr<GameEvent>(event), false);
    }

    void Frame(double seconds = 0.1)
    {
        clock.Advance(seconds);
        context.set->UpdateAll();
    }

    // Waits (bounded) until the planner runs on its thread.
    bool WaitUntilThinking()
    {
        for (int i = 0; i < 5000 && !planners.planner.thinking; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return planners.planner.thinking;
    }

    Tile& T(uint32_t index) { return *match->GetMapGrid()->TileByIndex(index); }
    Player& P(uint32_t index) { return *match->GetPlayer(index); }

    RuleContent content;
    FakeClock clock;
    TurnFlowListener listener;
    TurnFlowContext context;
    RecordingMatchAudio audio;
    RecordingMatchHud matchHud;
    NullProgressReader progress;
    RecordingActionHud hud;
    RecordingActionAudio sounds;
    ActionServices services;
    TestPlanners planners;
    GameActionFactory factory{services};
    RecordingFactory recording{factory};
    RecordingMatchMessageSender sender;
    OwnerPtr<MatchFacade> match;
};

// The end of a turn moves the camera to the next player with the timer held,
// then passes the turn; the start of the next turn pays his income once the
// harvests have played (the tiles' highlights held off meanwhile), and the
// view hears it. Without camera following the
// turn passes in the frame the end-turn action starts.
TEST_F(TurnFlowActionsTest, EndThenStartOfATurnInOrderWithTheIncome)
{
    struct Case
    {
        uint32_t cameraFollow;
        int framesUntilPassed;
    };
    for (const Case& test : {Case{0, 6}, Case{1, 1}})
    {
        MakeMatch({kPlayerLocal, kPlayerLocal});
        match->SetCameraFollow(test.cameraFollow);
        context.view.calls.clear();
        T(0).SetActiveSoldiers(1);
        Queue(0, new EndTurnEvent());

        int frames = 0;
        while (match->GetCurrentPlayer() == 0 && frames < 20)
        {
            Frame();
            ++frames;
            if (match->GetCurrentPlayer() == 0)
            {
                EXPECT_TRUE(match->IsTurnTimerPaused()) << frames;
            }
        }
        EXPECT_EQ(test.framesUntilPassed, frames) << test.cameraFollow;
        EXPECT_EQ(4u, T(0).GetActiveSoldiers()) << "the ending player's tiles are readied";
        if (test.cameraFollow == 0)
        {
            ASSERT_FALSE(context.view.rig.empty());
            EXPECT_EQ(10.0f, context.view.rig.back().x);
        }
        EXPECT_EQ(0, P(1).GetCredits());

        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_GT(P(1).GetCredits(), 0);
        EXPECT_FALSE(match->IsTurnTimerPaused());
        // The harvest of the turn holds every tile's highlights off while it plays.
        EXPECT_EQ((std::vector<std::string>{"clear indicator", "clear selection", "clear highlights",
                                            "lock 0 0", "lock 1 0", "lock 2 0", "lock 0 1", "lock 1 1",
                                            "lock 2 1", "turn started"}),
                  context.view.calls);
        ASSERT_FALSE(listener.calls.empty());
        EXPECT_STREQ("started", listener.calls.back().name);
        EXPECT_EQ(1u, listener.calls.back().player);
        listener.calls.clear();
    }
}

// A remote player's events that arrive before his turn wait behind his turn
// notice and play once he is the current player.
TEST_F(TurnFlowActionsTest, RemotePlayersEarlyEventsWaitForHisTurn)
{
    MakeMatch({kPlayerLocal, kPlayerRemote});
    match->SetTurnTimerState(1);
    Queue(1, new TurnNoticeEvent(1));
    Queue(1, new TurnTimerControlEvent(0));
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(match->IsTurnTimerPaused());
    match->SetCurrentPlayer(1);
    Frame();
    EXPECT_FALSE(match->IsTurnTimerPaused());
}

// An elimination takes the player out of the turn order at once, shows its
// popup for more than 5 s, then sets his place and hands over what the
// switched-on bonuses give (clamped at 999 credits and the taxi maximum), or
// neutralises his tiles when he eliminated himself.
TEST_F(TurnFlowActionsTest, EliminationHandsOverTheSwitchedOnBonuses)
{
    struct Case
    {
        uint32_t eliminator;
        bool tiles, taxis, credits;
        const char* bonus;    // the HUD's bonus line; empty for none
        int32_t tileOwner;    // owner of the eliminated player's tile after; -1 neutral
        int32_t creditsAfter; // the eliminator's
        int32_t taxisAfter;
    };
    const Case cases[] = {
        {1, true, true, true, "bonus 1 9 1", 1, 999, 3},
        {1, false, false, false, "bonus 0 0 0", 2, 990, 2},
        {1, true, false, true, "bonus 1 9 0", 1, 999, 2},
        {1, false, true, false, "bonus 0 0 1", 2, 990, 3},
        {2, true, true, true, "", -1, 990, 2},
    };
    for (const Case& test : cases)
    {
        MakeMatch({kPlayerLocal, kPlayerComputer, kPlayerComputer});
        hud.calls.clear();
        listener.lines.clear();
        SetSessionFlag("enable_tiles_elimination_bonus", test.tiles);
        SetSessionFlag("enable_taxies_elimination_bonus", test.taxis);
        SetSessionFlag("enable_credits_elimination_bonus", test.credits);
        P(1).SetCredits(990);
        P(1).SetTaxis(2);
        P(2).SetCredits(500);
        P(2).SetTaxis(2);
        if (test.eliminator == 2)
        {
            P(2).SetCredits(990);
            P(1).SetCredits(990);
        }
        Queue(0, new EliminationEvent(test.eliminator, 2, 0));
        Frame();
        EXPECT_TRUE(P(2).IsRemoved());
        EXPECT_TRUE(hud.Has("popup 2 0"));
        for (int i = 0; i < 49; ++i)
            Frame();
        EXPECT_EQ(0, P(2).GetPlace()) << "the popup stays 5 s";
        Frame(0.2);

        EXPECT_EQ(2, P(2).GetPlace());
        EXPECT_TRUE(hud.Has("hide popup"));
        EXPECT_TRUE(hud.Has("remove panel 2"));
        EXPECT_EQ(std::string(test.bonus).empty() ? false : true, hud.Has(test.bonus)) << test.bonus;
        const Tile& tile = T(2);
        if (test.tileOwner < 0)
        {
            EXPECT_FALSE(tile.IsOwned());
            EXPECT_EQ(0u, tile.GetTotalSoldiers());
            EXPECT_TRUE(hud.Has("total 2 0"));
        }
        else
        {
            EXPECT_EQ(test.tileOwner, tile.GetOwner());
        }
        EXPECT_EQ(test.creditsAfter, P(1).GetCredits()) << test.bonus;
        EXPECT_EQ(test.taxisAfter, P(1).GetTaxis()) << test.bonus;
        std::vector<std::string> expected{"eliminated " + std::to_string(test.eliminator) + " 2"};
        if (test.eliminator != 2)
            expected.push_back("completed 1 2");
        EXPECT_EQ(expected, listener.lines);
    }
}

// The last elimination queues the end of the match instead of bonuses; with
// a computer winner and the local runner-up shown his popup, the finished
// post-game page opens after 5 s and the play state goes to sub-state 1.
TEST_F(TurnFlowActionsTest, LastEliminationEndsTheMatchOnThePostGamePage)
{
    MakeMatch({kPlayerLocal, kPlayerComputer});
    Queue(0, new EliminationEvent(1, 0, 0));
    // The elimination shows no popup of its own, takes place 1 for the
    // runner-up and queues the match's end, which plays in the same frame.
    Frame();
    EXPECT_EQ(1, P(0).GetPlace());
    EXPECT_EQ((std::vector<std::string>{"indicator 0 3"}), context.view.calls);
    EXPECT_EQ((std::vector<std::string>{"remove panel 0", "popup 0 0", "height indicator 0"}), hud.calls);
    EXPECT_TRUE(match->IsTurnTimerPaused());
    for (int i = 0; i < 45; ++i)
        Frame();
    EXPECT_EQ(0u, context.subState);
    EXPECT_TRUE(context.app.menu.calls.empty());
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(1u, context.subState);
    EXPECT_EQ((std::vector<std::string>{"page 12", "activate"}), context.app.menu.calls);
    EXPECT_EQ(std::vector<uint32_t>{9u}, context.modes.requested);
    EXPECT_TRUE(hud.Has("hide popup"));
    EXPECT_TRUE(context.set->IsCurrentPlayerIdle());
}

// While the settings page saves a new display mode in the match, the end of
// the match waits on the page it would otherwise open at once.
TEST_F(TurnFlowActionsTest, MatchEndWaitsWhileADisplayChangeIsPending)
{
    MakeMatch({kPlayerLocal, kPlayerComputer});
    Queue(0, new EliminationEvent(1, 0, 0));
    match->SetDisplayChangePending(true);
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(0u, context.subState);
    EXPECT_TRUE(context.app.menu.calls.empty());
    match->SetDisplayChangePending(false);
    Frame();
    EXPECT_EQ(1u, context.subState);
    EXPECT_EQ((std::vector<std::string>{"page 12", "activate"}), context.app.menu.calls);
}

// A tutorial ends without the post-game page: interface mode 10, sub-state 2
// and the listener told, all at once.
TEST_F(TurnFlowActionsTest, TutorialEndsInItsOwnEndState)
{
    MakeMatch({kPlayerLocal, kPlayerComputer});
    context.gameMode = 2;
    context.modes.current = 0;
    P(1).MarkRemoved();
    Queue(0, new MatchOverEvent());
    Frame();
    EXPECT_EQ(2u, context.subState);
    EXPECT_EQ(std::vector<uint32_t>{10u}, context.modes.requested);
    EXPECT_EQ(std::vector<std::string>{"over 0"}, listener.lines);
    EXPECT_TRUE(context.app.menu.calls.empty());
    EXPECT_TRUE(context.set->IsCurrentPlayerIdle());
}

// The camera move ends with the rig exactly at its target whatever the frame
// times, and moves steadily towards it.
TEST_F(TurnFlowActionsTest, CameraMoveEndsExactlyAtItsTarget)
{
    MakeMatch({kPlayerLocal, kPlayerComputer});
    const Vector3 target(3.3f, 1.7f, -9.1f);
    Queue(0, new CameraMoveEvent(Vector3(1.0f, 2.0f, 3.0f), target));
    for (double step : {0.013, 0.21, 0.07, 0.19, 0.3})
        Frame(step);
    ASSERT_FALSE(context.view.rig.empty());
    EXPECT_EQ(target.x, context.view.rig.back().x);
    EXPECT_EQ(target.y, context.view.rig.back().y);
    EXPECT_EQ(target.z, context.view.rig.back().z);
    for (size_t i = 1; i < context.view.rig.size(); ++i)
        EXPECT_GE(context.view.rig[i].x, context.view.rig[i - 1].x);
    EXPECT_TRUE(context.set->IsCurrentPlayerIdle());
}
// A computer turn plans on a thread of its own while the queue waits behind
// it, paced by 0.2 s pauses; a plan of a lone end turn shows a 2.0 s pause
// before the turn passes. A local match gives the planner 15 s and no check
// bound.
TEST_F(TurnFlowActionsTest, ComputerTurnPlansOnItsThreadWhileThePacedQueueWaits)
{
    MakeMatch({kPlayerLocal, kPlayerComputer});
    match->SetCurrentPlayer(1);
    context.computerPauses = true;
    planners.planner.plan.PushBack(AiAction{AiActionType::EndTurn, 0, 0, 0});
    planners.planner.release = false;
    Queue(1, new ComputerTurnEvent());
    Frame();
    ASSERT_TRUE(WaitUntilThinking());
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_NE(std::this_thread::get_id(), planners.planner.ranOn);
    EXPECT_EQ(1u, match->GetCurrentPlayer()) << "the slow planner holds the turn";
    const std::vector<float> whilePlanning = recording.Waits();
    ASSERT_GE(whilePlanning.size(), 3u);
    for (float seconds : whilePlanning)
        EXPECT_EQ(AiTurnAction::kPauseSeconds, seconds);
    EXPECT_EQ(std::vector<double>{15.0}, planners.limits);

    planners.planner.release = true;
    while (planners.planner.thinking)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    int frames = 0;
    while (match->GetCurrentPlayer() == 1 && frames < 100)
    {
        Frame();
        ++frames;
    }
    EXPECT_EQ(0u, match->GetCurrentPlayer());
    EXPECT_EQ(AiTurnAction::kLoneEndTurnSeconds, recording.Waits().back());
    EXPECT_GE(frames, 20) << "the lone end turn's pause plays before the turn passes";
    EXPECT_EQ(AiTurnAction::kOnlineChecks, planners.checks.load());
    EXPECT_FALSE(planners.bounded.load());
    EXPECT_EQ(1, planners.planner.runs.load());
}

// Unpaced, the plan's commands reach the computer player's own sequencer as
// the events a person's clicks would make, and the turn ends after them; a
// thread that cannot start leaves the plan to the main thread.
TEST_F(TurnFlowActionsTest, ComputerTurnPlaysItsPlanAsItsPlayersEvents)
{
    for (bool refuseThread : {false, true})
    {
        MakeMatch({kPlayerLocal, kPlayerComputer});
        match->SetCurrentPlayer(1);
        planners.planner.plan.Clear();
        planners.planner.plan.PushBack(AiAction{AiActionType::BuildTaxies, 1, 0, 0});
        planners.planner.plan.PushBack(AiAction{AiActionType::EndTurn, 0, 0, 0});
        AiTurnAction::SetThreadStartRefusedForTest(refuseThread);
        Queue(1, new ComputerTurnEvent());
        for (int i = 0; i < 30 && match->GetCurrentPlayer() == 1; ++i)
        {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        AiTurnAction::SetThreadStartRefusedForTest(false);
        EXPECT_EQ(0u, match->GetCurrentPlayer()) << refuseThread;
        EXPECT_EQ(1u, recording.Count(kEventBuildTaxi)) << refuseThread;
        EXPECT_TRUE(recording.Waits().empty()) << refuseThread;
        EXPECT_EQ(refuseThread, planners.planner.ranOn == std::this_thread::get_id());
    }
}

// Online, the turn the computer plays for a person here (the developer
// switch) sends the plan's commands and the turn's end as his clicks would,
// and no pause; a computer player's plan, made on every machine, sends nothing.
TEST_F(TurnFlowActionsTest, ComputerTurnForAPersonHereOnlineSendsItsCommands)
{
    for (const bool person : {true, false})
    {
        SCOPED_TRACE(person ? "person here" : "computer player");
        MakeMatch({person ? kPlayerLocal : kPlayerComputer, kPlayerRemote});
        context.gameMode = 1;
        context.computerPauses = true;
        context.set->SetSendEnabled(true);
        match->SetComputerPlaysLocalTurns(true);
        sender.sent.clear();
        planners.planner.plan.Clear();
        planners.planner.plan.PushBack(AiAction{AiActionType::BuildTaxies, 1, 0, 0});
        planners.planner.plan.PushBack(AiAction{AiActionType::EndTurn, 0, 0, 0});
        Queue(0, new ComputerTurnEvent());
        for (int i = 0; i < 200 && match->GetCurrentPlayer() == 0; ++i)
        {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(1u, match->GetCurrentPlayer());
        EXPECT_EQ(1u, recording.Count(kEventBuildTaxi));
        std::vector<int32_t> sentTypes;
        for (const RecordingMatchMessageSender::Sent& message : sender.sent)
        {
            EXPECT_EQ(0u, message.kind);
            ByteReader reader(message.bytes.data(), message.bytes.size());
            uint32_t type = 0;
            reader.ReadUInt32(type);
            sentTypes.push_back(static_cast<int32_t>(type));
        }
        const std::vector<int32_t> expected =
            person ? std::vector<int32_t>{kEventBuildTaxi, kEventEndTurn} : std::vector<int32_t>();
        EXPECT_EQ(expected, sentTypes);
    }
}

// Leaving the match while the computer plans stops the planner and joins its
// thread before the sequencers are gone; the time limit goes back to 0.
TEST_F(TurnFlowActionsTest, LeavingMidPlanEndsThePlanningThread)
{
    MakeMatch({kPlayerLocal, kPlayerComputer});
    match->SetCurrentPlayer(1);
    planners.planner.release = false;
    Queue(1, new ComputerTurnEvent());
    Frame();
    ASSERT_TRUE(WaitUntilThinking());
    Frame();
    context.set.Reset();
    EXPECT_FALSE(planners.planner.thinking);
    EXPECT_GE(planners.planner.stopRequests.load(), 1);
    EXPECT_EQ(0.0, planners.limits.back());
}
// A scripted turn plays its list's commands one after another as its
// children, then ends the turn; paced, a list of a lone end turn shows the
// 2.0 s pause first.
TEST_F(TurnFlowActionsTest, ScriptedTurnPlaysItsListThenEndsTheTurn)
{
    for (bool lone : {false, true})
    {
        MakeMatch({kPlayerLocal, kPlayerComputer});
        match->SetCurrentPlayer(1);
        context.computerPauses = lone;
        context.view.calls.clear();
        context.view.rig.clear();
        SharedPtr<ScriptedCommandList> commands(new ScriptedCommandList());
        if (!lone)
        {
            commands->PushBack(SharedPtr<GameEvent>(new CancelActionsEvent()));
            commands->PushBack(
                SharedPtr<GameEvent>(new CameraMoveEvent(Vector3(), Vector3(5.0f, 0.0f, 0.0f))));
        }
        commands->PushBack(SharedPtr<GameEvent>(new EndTurnEvent()));
        Queue(1, new ScriptedTurnEvent(commands));
        int frames = 0;
        while (match->GetCurrentPlayer() == 1 && frames < 100)
        {
            Frame();
            ++frames;
        }
        EXPECT_EQ(0u, match->GetCurrentPlayer()) << lone;
        if (lone)
        {
            EXPECT_EQ(std::vector<float>{ScriptedTurnAction::kLoneEndTurnSeconds}, recording.Waits());
            EXPECT_GE(frames, 20);
        }
        else
        {
            EXPECT_TRUE(recording.Waits().empty());
            ASSERT_FALSE(context.view.calls.empty());
            EXPECT_EQ("clear ranges", context.view.calls.front());
            // The script's camera move reaches its end before the end of
            // the turn moves the camera on.
            size_t reached = context.view.rig.size();
            for (size_t i = 0; i < context.view.rig.size() && reached == context.view.rig.size(); ++i)
                if (context.view.rig[i].x == 5.0f)
                    reached = i;
            ASSERT_LT(reached, context.view.rig.size());
            EXPECT_EQ(10.0f, context.view.rig.back().x);
        }
        EXPECT_EQ(1u, recording.Count(kEventEndTurn)) << lone;
    }
}
// The build and move counts are clamped to what the rules allow (8 soldiers
// to build here, 4 to move) and sound only when the clamped count changed:
// one step up or down, or a jump to the minimum or the maximum. A move count
// without a move target selects nothing again.
TEST_F(TurnFlowActionsTest, CountActionsClampAndSoundAChange)
{
    struct Case
    {
        bool move;
        uint32_t before;
        int32_t asked;
        bool single;
        bool sound;
        uint32_t after;
        const char* played; // empty: nothing
    };
    const Case cases[] = {
        {false, 3, 4, true, true, 4, "interface_unitmode_increase_units"},
        {false, 3, 2, true, true, 2, "interface_unitmode_decrease_units"},
        {false, 8, 9, true, true, 8, ""},
        {false, 3, 1, false, true, 1, "interface_unitmode_set_min_units"},
        {false, 3, 20, false, true, 8, "interface_unitmode_set_max_units"},
        {false, 3, 4, true, false, 4, ""},
        {false, 3, -5, false, true, 0, "interface_unitmode_set_max_units"},
        {true, 1, 2, true, true, 2, "interface_unitmode_increase_units"},
        {true, 4, 9, true, true, 4, ""},
        {true, 2, 1, false, true, 1, "interface_unitmode_set_min_units"},
    };
    for (const Case& test : cases)
    {
        MakeMatch({kPlayerLocal, kPlayerComputer});
        sounds.played.clear();
        hud.calls.clear();
        Player& player = P(0);
        player.SetCredits(100);
        T(0).AddBarrack();
        T(0).SetBarrackActive(true);
        T(0).SetActiveSoldiers(4);
        player.SetFocusTile(&T(0), 0);
        player.SetMoveSource(&T(0));
        player.SetMoveTarget(&T(2));
        if (test.move)
        {
            player.SetMoveCount(test.before);
            Queue(0, new SoldierCountEvent(0, test.asked, test.single, test.sound));
        }
        else
        {
            player.SetSoldiersToBuildClamped(test.before);
            Queue(0, new SoldierBuildCountEvent(0, test.asked, test.single, test.sound));
        }
        for (int i = 0; i < 3; ++i)
            Frame();
        const uint32_t after = test.move ? player.GetMoveCount() : player.GetSoldiersToBuildClamped();
        EXPECT_EQ(test.after, after) << test.move << " " << test.asked;
        const std::vector<StringId> expected =
            *test.played ? std::vector<StringId>{StringId(test.played)} : std::vector<StringId>{};
        EXPECT_EQ(expected, sounds.played) << test.move << " " << test.asked;
        if (!test.move)
        {
            EXPECT_TRUE(hud.Has("walker amount " + std::to_string(test.after)));
        }
        else
        {
            EXPECT_EQ(1u, recording.Count(kEventSelectMoveTarget));
        }
        EXPECT_TRUE(context.set->IsCurrentPlayerIdle());
    }

    // Shells for the focused cannon take the same path to their own count and
    // indicator.
    MakeMatch({kPlayerLocal, kPlayerComputer});
    sounds.played.clear();
    hud.calls.clear();
    P(0).SetCredits(100);
    T(0).AddCannon();
    T(0).SetCannonActive(true);
    P(0).SetFocusTile(&T(0), 0);
    Queue(0, new ShellBuildCountEvent(0, 20, false, true));
    for (int i = 0; i < 3; ++i)
        Frame();
    const uint32_t shells = P(0).GetShellsToBuildClamped();
    EXPECT_GT(shells, 0u);
    EXPECT_LT(shells, 20u);
    EXPECT_TRUE(hud.Has("ammo amount " + std::to_string(shells)));
    EXPECT_EQ(std::vector<StringId>{StringId("interface_unitmode_set_max_units")}, sounds.played);

    MakeMatch({kPlayerLocal, kPlayerComputer});
    P(0).SetMoveSource(&T(0));
    Queue(0, new SoldierCountEvent(0, 3, true, true));
    Frame();
    EXPECT_EQ(0u, P(0).GetMoveCount());
    EXPECT_EQ(0u, recording.Count(kEventSelectMoveTarget));
    EXPECT_TRUE(context.set->IsCurrentPlayerIdle());
}
// The developer's one-shot edits apply when they play, once the exclusive
// slot is theirs, and show on the HUD; credits stay capped at 999 and shells
// need a cannon.
TEST_F(TurnFlowActionsTest, DeveloperEditsApplyWhenTheyPlay)
{
    MakeMatch({kPlayerLocal, kPlayerComputer});
    T(0).SetTotalSoldiers(5);
    T(0).SetActiveSoldiers(3);
    T(1).AddCannon();
    Queue(0, new DebugSetSoldiersEvent(0, 2, 2));
    Queue(0, new DebugSetCreditsEvent(1, 5000));
    Queue(0, new DebugSetShellsEvent(1, 4, 6));
    Queue(0, new DebugSetShellsEvent(2, 4, 6));
    Queue(0, new DebugSetDestructibleEvent(2, false));
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(2u, T(0).GetTotalSoldiers());
    EXPECT_EQ(2u, T(0).GetActiveSoldiers());
    EXPECT_EQ(999, P(1).GetCredits());
    EXPECT_EQ(6u, T(1).GetTotalShells());
    EXPECT_EQ(4u, T(1).GetActiveShells());
    EXPECT_FALSE(T(2).HasCannon());
    EXPECT_FALSE(T(2).IsDestructible());
    EXPECT_EQ((std::vector<std::string>{"active 0 2", "total 0 2", "active shells 1 4", "total shells 1 6"}),
              hud.calls);
    EXPECT_EQ((std::vector<std::string>{"walker 0"}), context.view.calls);
    EXPECT_TRUE(context.set->IsCurrentPlayerIdle());
}

// The developer's timed edits change the tile only once 0.4 s have passed,
// then build its visual again.
TEST_F(TurnFlowActionsTest, DeveloperTimedEditsApplyAfterTheirPause)
{
    struct Case
    {
        GameEvent* event;
        bool (*applied)(const Tile&);
    };
    const Case cases[] = {
        {new DebugBuildBarrackEvent(2), [](const Tile& t) { return t.HasBarrack() && t.IsBarrackActive(); }},
        {new DebugBuildCannonEvent(2), [](const Tile& t) { return t.HasCannon() && t.IsCannonActive(); }},
        {new DebugBuildHarvesterEvent(2),
         [](const Tile& t) { return t.HasHarvester() && t.IsHarvesterActive(); }},
        {new DebugRemoveBarrackEvent(2), [](const Tile& t) { return !t.HasBarrack(); }},
        {new DebugRemoveCannonEvent(2), [](const Tile& t) { return !t.HasCannon(); }},
        {new DebugRemoveHarvesterEvent(2), [](const Tile& t) { return !t.HasHarvester(); }},
        {new DebugSetOwnerEvent(1, 2), [](const Tile& t) { return t.IsOwned() && t.GetOwner() == 1; }},
    };
    for (const Case& test : cases)
    {
        MakeMatch({kPlayerLocal, kPlayerComputer});
        context.view.calls.clear();
        const bool removes = test.event->GetEventType() >= kEventDebugRemoveBarrack &&
                             test.event->GetEventType() <= kEventDebugRemoveHarvester;
        if (removes)
        {
            T(2).AddBarrack();
            T(2).AddCannon();
            T(2).AddHarvester();
        }
        const int32_t type = test.event->GetEventType();
        Queue(0, test.event);
        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_FALSE(test.applied(T(2))) << type;
        EXPECT_TRUE(context.view.calls.empty()) << type;
        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_TRUE(test.applied(T(2))) << type;
        EXPECT_EQ(std::vector<std::string>{"rebuild 2"}, context.view.calls) << type;
        EXPECT_TRUE(context.set->IsCurrentPlayerIdle()) << type;
    }
}

// A raised tile rises steadily over 0.4 s to one layer more, carrying the
// focus indicator of the player focused on it, and gets the layer at the end.
TEST_F(TurnFlowActionsTest, DeveloperRaiseLiftsTheTileOverItsPause)
{
    MakeMatch({kPlayerLocal, kPlayerComputer});
    P(1).SetFocusTile(&T(2), 0);
    Queue(0, new DebugRaiseTileEvent(2));
    for (double step : {0.05, 0.13, 0.11, 0.08, 0.1})
        Frame(step);
    EXPECT_EQ(3u, T(2).GetLayers());
    const std::vector<float>& heights = context.view.heights;
    ASSERT_GE(heights.size(), 3u);
    EXPECT_GE(heights.front(), 2.0f);
    EXPECT_LT(heights.front(), 3.0f);
    EXPECT_EQ(3.0f, heights.back());
    for (size_t i = 1; i < heights.size(); ++i)
        EXPECT_GE(heights[i], heights[i - 1]);
    EXPECT_TRUE(context.view.Has("focus 1 place 3 lifted"));
    EXPECT_FALSE(context.view.Has("focus 0 place 3 lifted"));
    EXPECT_EQ("rebuild 2", context.view.calls.back());
    EXPECT_TRUE(context.set->IsCurrentPlayerIdle());
}

// Eliminating a player through the developer menu leaves his tiles standing,
// his and empty, and his elimination plays afterwards.
TEST_F(TurnFlowActionsTest, DeveloperEliminationLeavesTheTilesStanding)
{
    MakeMatch({kPlayerLocal, kPlayerComputer, kPlayerComputer});
    listener.lines.clear();
    T(2).AddBarrack();
    T(2).SetLayers(3);
    Queue(0, new DebugDropTileEvent(2));
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_FALSE(P(2).IsEliminated());
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_TRUE(P(2).IsEliminated());
    const Tile& tile = T(2);
    EXPECT_EQ(kTileStatePresent, tile.GetState());
    EXPECT_EQ(3u, tile.GetLayers());
    EXPECT_TRUE(tile.IsOwned());
    EXPECT_EQ(2, tile.GetOwner());
    EXPECT_FALSE(tile.HasBarrack());
    EXPECT_EQ(0u, tile.GetTotalSoldiers());
    EXPECT_TRUE(hud.Has("info 2 0"));
    EXPECT_TRUE(context.view.Has("rebuild 2"));
    EXPECT_FALSE(context.view.Has("rebuild 1"));
    EXPECT_EQ(std::vector<std::string>{"eliminated 2 2"}, listener.lines);
    EXPECT_TRUE(P(2).IsRemoved());
}
} // namespace
