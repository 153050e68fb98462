// Computer players play whole matches through the play state, the match
// model, the real sequencers and the game's actions, headless: no window, no
// world view (its stand-in shows nothing), time from a fake clock. The board
// commands are applied at once by InstantBoardActions.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "fakes/FakeClock.h"
#include "fakes/FakeInterfaceModes.h"
#include "fakes/FakeMatchApplication.h"
#include "fakes/InstantBoardActions.h"
#include "game/actions/ActionServices.h"
#include "game/actions/GameActionFactory.h"
#include "game/actions/GameActionSequencerSet.h"
#include "game/actions/PlannerAccess.h"
#include "game/ai/AIPlanner.h"
#include "game/ai/PlannerBudget.h"
#include "game/ai/PlannerListener.h"
#include "game/match/RuleContent.h"
#include "game/match/board/Player.h"
#include "game/match/events/ActionFactory.h"
#include "game/match/play/MatchPresentation.h"
#include "game/match/play/NullContactTracker.h"
#include "game/match/play/NullSoundtrack.h"
#include "game/match/play/NullWorldView.h"
#include "game/match/play/PlayState.h"
#include "game/match/play/PlayStateServices.h"
#include "game/match/rules/GameRules.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/PlayerOrder.h"
#include "game/match/turns/RoomSettings.h"

namespace
{
// Each player's planner, its budget applied at every check the way the
// application does. A run is bounded by checks, as online: the fake clock
// stands still while the planner thinks. slowChecks makes every check take a
// millisecond, so a test can leave mid-plan.
class HeadlessPlanners : public PlannerAccess, public PlannerListener
{
public:
    static constexpr int32_t kChecks = 400;

    HeadlessPlanners()
    {
        for (AIPlanner& planner : planners)
            planner.SetListener(this);
    }

    AIPlanner* GetPlanner(uint32_t player) override { return player < 4 ? &planners[player] : nullptr; }
    void SetTimeLimit(double seconds) override
    {
        budget.SetTimeLimit(seconds);
        lastLimit = seconds;
    }
    void StartBudget(int32_t, bool) override { budget.Start(kChecks, true); }

    void OnStart(AIPlanner&) override
    {
        ++starts;
        planning = true;
    }
    int32_t OnCheck(AIPlanner& planner) override
    {
        if (slowChecks)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (budget.Check(planner.UpdateElapsed()) && !planner.IsStopRequested())
            planner.RequestStop();
        return 1;
    }
    void OnFinish(AIPlanner&) override
    {
        planning = false;
        ++finishes;
    }

    AIPlanner planners[4];
    PlannerBudget budget;
    std::atomic<bool> slowChecks{false};
    std::atomic<bool> planning{false};
    std::atomic<int> starts{0};
    std::atomic<int> finishes{0};
    std::atomic<double> lastLimit{-1.0};
};

// The match's presentation without anything shown: the world view's
// stand-in, the game's sequencers and actions with the board commands applied
// at once, and the planners above.
class HeadlessPresentation : public MatchPresentation
{
public:
    HeadlessPresentation()
    {
        services.planners = &planners;
        previous = SetActionFactory(&actions);
    }
    ~HeadlessPresentation() override { SetActionFactory(previous); }

    SharedPtr<WorldView> CreateWorldView(GameContext&, MatchHud&) override
    {
        return SharedPtr<WorldView>(new NullWorldView());
    }
    OwnerPtr<ActionSequencerSet> CreateSequencers(GameContext& context, uint32_t playerCount,
                                                  MatchMessageSender& sender) override
    {
        return OwnerPtr<ActionSequencerSet>(
            new GameActionSequencerSet(context, playerCount, sender, instant));
    }
    OwnerPtr<InterfaceModeTable> CreateInterfaceModes(GameContext&) override
    {
        return OwnerPtr<InterfaceModeTable>(new FakeInterfaceModes());
    }
    OwnerPtr<Soundtrack> CreateSoundtrack() override { return OwnerPtr<Soundtrack>(new NullSoundtrack()); }
    OwnerPtr<ContactTracker> CreateContactTracker() override
    {
        return OwnerPtr<ContactTracker>(new NullContactTracker());
    }

    HeadlessPlanners planners;
    ActionServices services;
    GameActionFactory actions{services};
    InstantBoardActions instant{actions};
    ActionFactory* previous = nullptr;
};

RoomSlot ComputerSlot(int32_t index, int32_t type)
{
    RoomSlot slot;
    slot.index = index;
    slot.type = type;
    slot.occupied = true;
    slot.member.name = WString(u"computer");
    slot.member.character = index + 1;
    slot.member.ready = true;
    return slot;
}

// The playable content's 3 x 2 "Duel" level with its middle column standing
// (neutral, two layers), and each player's first tile holding an active
// barrack and four soldiers.
class HeadlessMatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Nothing may open a window; were one opened, it would be offscreen.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        content.AddPlayableContent();
        for (const char* name : {"level_map_Duel.Tile_003", "level_map_Duel.Tile_004"})
            SetInt(content.Staged(name, ""), "num_layers", 2);
        for (const char* name : {"level_map_Duel.Tile_001", "level_map_Duel.Tile_005"})
        {
            SerialisableObject& home = content.Staged(name, "");
            SetInt(home, "num_total_soldiers", 4);
            SetInt(home, "num_active_soldiers", 4);
            SetInt(home, "has_barrack", 1);
            SetInt(home, "is_barrack_active", 1);
        }
        ASSERT_EQ(content.Load(), ReadResult::Ok);
        String failure;
        ASSERT_TRUE(TryLoadGameRules(content.Group(), failure)) << failure.CStr();
        for (uint32_t& count : InstantBoardAction::s_applied)
            count = 0;

        GameModeRecord mode;
        mode.gameMode = kGameModeLocal;
        state = MakeOwned<PlayState>(mode, 0u, 0u, services);
        RoomSettings room;
        room.turnTimeLimit = 0;
        room.slots[0] = ComputerSlot(0, kSlotComputerExpert);
        room.slots[1] = ComputerSlot(1, kSlotComputerSkilled);
        state->StartFromRoom(&app, room, PlayerOrder::Identity(2), 0, true, 7, 9, 0, 0);
        ASSERT_NE(state->GetMatch(), nullptr);
    }

    // Leaving first: the play state goes before the presentation it uses.
    void TearDown() override { state.Reset(); }

    // One frame of 0.1 s; while a planner thinks, the frame also gives its
    // thread a moment of real time.
    void Frame()
    {
        clock.Advance(0.1);
        state->Update();
        if (presentation.planners.planning)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    RuleContent content;
    FakeClock clock;
    FakeMatchApplication app;
    HeadlessPresentation presentation;
    PlayStateServices services{&presentation, nullptr, nullptr, nullptr, nullptr, nullptr};
    OwnerPtr<PlayState> state;
};

// Two computer players fight the match out: their plans reach the board as
// their own players' events, someone wins, the play state ends on the
// post-game page, and no planning thread is left running.
TEST_F(HeadlessMatchTest, ComputersPlayAWholeMatchToAWinnerAndThePostGamePage)
{
    int frames = 0;
    const int kMaxFrames = 60000;
    while (state->GetSubState() != 1 && state->GetSubState() != 2 && frames < kMaxFrames)
    {
        Frame();
        ++frames;
    }
    MatchFacade& match = *state->GetMatch();
    ASSERT_EQ(1u, state->GetSubState())
        << "no end after " << frames << " frames, round " << match.GetRoundCount();
    EXPECT_TRUE(IsMatchDecided(match));
    const uint32_t winner = FindWinner(match);
    EXPECT_FALSE(match.GetPlayer(winner)->IsEliminated());
    EXPECT_TRUE(match.GetPlayer(1 - winner)->IsEliminated());
    EXPECT_EQ((std::vector<std::string>{"page 12", "activate"}), app.menu.calls);
    EXPECT_GE(presentation.planners.starts.load(), 2);
    EXPECT_FALSE(presentation.planners.planning.load());
    EXPECT_GT(InstantBoardAction::s_applied[kEventMoveUnits] + InstantBoardAction::s_applied[kEventFireShell],
              0u)
        << "the match was fought on the board";
}

// Leaving the match while a computer player plans stops the planner and
// joins its thread before the play state is gone.
TEST_F(HeadlessMatchTest, LeavingDuringAComputerTurnEndsThePlanningThread)
{
    presentation.planners.slowChecks = true;
    int frames = 0;
    while (!presentation.planners.planning && frames < 2000)
    {
        Frame();
        ++frames;
    }
    ASSERT_TRUE(presentation.planners.planning.load());
    state.Reset();
    EXPECT_FALSE(presentation.planners.planning.load());
    EXPECT_EQ(presentation.planners.starts.load(), presentation.planners.finishes.load());
    EXPECT_EQ(0.0, presentation.planners.lastLimit.load());
}
} // namespace
