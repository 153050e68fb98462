// Computer players play whole matches through the play state, the match
// model, the real sequencers and the game's actions, headless: no window, no
// world view (its stand-in shows nothing), time from a fake clock.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fakes/FakeClock.h"
#include "fakes/FakeMatchApplication.h"
#include "fakes/HeadlessMatchPresentation.h"
#include "game/actions/services/PlannerAccess.h"
#include "game/actions/turns/ScriptedTurnAction.h"
#include "game/ai/AIPlanner.h"
#include "game/ai/PlannerBudget.h"
#include "game/ai/PlannerListener.h"
#include "game/match/RuleContent.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/ActionFactory.h"
#include "game/match/events/EventFactory.h"
#include "game/match/events/EventMessage.h"
#include "game/match/events/EventRegistration.h"
#include "game/match/events/GameEventBroadcaster.h"
#include "game/match/events/ScriptedTurnEvent.h"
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
// application does. A run is bounded by checks, as online, and the fixture's
// fake clock stands still until the plan is made, so a loaded machine plays
// the same match as an idle one. slowChecks makes every check take a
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
        // A computer turn sets its limit on the main thread just before its
        // planning thread starts, and clears it when it goes.
        if (seconds > 0.0)
            ++requests;
    }

    // Whether a plan was asked for and its thread has not ended yet. The turn
    // marks its plan done after the planner's last word, so only the thread's
    // end tells that the next frame's turn will find the plan.
    bool PlanPending() const { return requests.load() > plansHandedOver.load(); }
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
        if (std::this_thread::get_id() == m_mainThread)
            ++plansHandedOver;
        else
        {
            thread_local ThreadEndCounter threadEnd;
            threadEnd.counter = &plansHandedOver;
        }
    }

    AIPlanner planners[4];
    PlannerBudget budget;
    std::atomic<bool> slowChecks{false};
    std::atomic<bool> planning{false};
    std::atomic<int> starts{0};
    std::atomic<int> finishes{0};
    std::atomic<int> requests{0};
    std::atomic<int> plansHandedOver{0};
    std::atomic<double> lastLimit{-1.0};

private:
    // Counts when its thread ends: thread-local objects go after everything
    // the thread ran, the turn's note that its plan is done included.
    struct ThreadEndCounter
    {
        ~ThreadEndCounter()
        {
            if (counter != nullptr)
                ++*counter;
        }
        std::atomic<int>* counter = nullptr;
    };

    std::thread::id m_mainThread = std::this_thread::get_id();
};

// The game's actions, with the commands of each computer turn recorded as
// their messages (as they would travel to the peers). When replaying, each
// computer turn plays the recorded commands of the same turn instead of
// planning.
class RecordedTurns : public SequencedActionFactory
{
public:
    explicit RecordedTurns(SequencedActionFactory& actions) : m_actions(actions) {}

    struct Command
    {
        uint32_t player;
        ByteVector message;
    };
    std::vector<std::vector<Command>> turns;
    bool replay = false;
    // Actions made, by event type.
    std::vector<uint32_t> made = std::vector<uint32_t>(kGameEventTypeCount, 0);

    OwnerPtr<SequencedAction> CreateSequenced(const GameEvent& event, ActionKind kind) override
    {
        const int32_t type = event.GetEventType();
        if (type >= 0 && type < kGameEventTypeCount)
            ++made[static_cast<size_t>(type)];
        if (type == kEventComputerTurn)
        {
            if (replay)
                return ReplayTurn();
            turns.emplace_back();
        }
        else if (!replay && !turns.empty() && IsPlayerCommandType(type))
        {
            Command command{0, ByteVector()};
            EXPECT_EQ(WriteEventMessage(0, event, command.message), MatchMessageResult::Queued);
            turns.back().push_back(static_cast<Command&&>(command));
        }
        return m_actions.CreateSequenced(event, kind);
    }

private:
    // The next recorded turn, its commands read back from their messages.
    OwnerPtr<SequencedAction> ReplayTurn()
    {
        SharedPtr<ScriptedCommandList> commands(new ScriptedCommandList());
        if (m_next < turns.size())
        {
            for (const Command& command : turns[m_next])
            {
                ByteReader reader(command.message);
                EventMessage message;
                EXPECT_EQ(ReadEventMessage(reader, message), MatchMessageResult::Queued);
                commands->PushBack(SharedPtr<GameEvent>(message.event.Detach()));
            }
        }
        ++m_next;
        m_scripts.push_back(std::make_unique<ScriptedTurnEvent>(commands));
        return OwnerPtr<SequencedAction>(new ScriptedTurnAction(*m_scripts.back()));
    }

    SequencedActionFactory& m_actions;
    size_t m_next = 0;
    std::vector<std::unique_ptr<ScriptedTurnEvent>> m_scripts;
};

// The board's changes the match reports, counted.
class BoardChanges : public GameEventListener
{
public:
    void OnUnitsMoved(uint32_t, uint32_t, bool byCarrier) override { ++(byCarrier ? taxiMoves : walks); }
    void OnShellLanded(uint32_t, uint32_t) override { ++shots; }
    void OnManualHarvest(uint32_t) override { ++manualHarvests; }
    void OnAutoHarvestFinished(uint32_t) override { ++autoHarvests; }
    void OnArmoryBuilt(uint32_t) override { ++buildings; }
    void OnCannonBuilt(uint32_t) override { ++buildings; }
    void OnHarvesterBuilt(uint32_t) override { ++buildings; }
    void OnShellsBuilt(uint32_t) override { ++shellBuilds; }
    void OnTileDestroyed(uint32_t, uint32_t, int32_t, uint32_t) override { ++collapses; }

    int walks = 0, taxiMoves = 0, shots = 0, manualHarvests = 0, autoHarvests = 0, buildings = 0,
        shellBuilds = 0, collapses = 0;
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
        presentation.SetSequencedActions(recorded);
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
        AddFieldLevel();
        ASSERT_EQ(content.Load(), ReadResult::Ok);
        String failure;
        ASSERT_TRUE(TryLoadGameRules(content.Group(), failure)) << failure.CStr();
        RegisterEventProperties();
        StartMatch();
    }

    // A second level, "Field": 7 x 5 tiles of two and three layers, each
    // player's corner tile (1 and 31) with an active barrack and four soldiers:
    // room for every kind of command.
    void AddFieldLevel()
    {
        SerialisableObject& level = content.Add("level_map_properties", "level_map_Field", "");
        SetText(level, "name", "Field");
        SetInt(level, "num_columns", 7);
        SetInt(level, "num_rows", 5);
        SetInt(level, "num_players", 2);
        int32_t number = 1;
        for (int32_t column = 0; column < 7; ++column)
        {
            for (int32_t row = 0; row < 5; ++row, ++number)
            {
                const int32_t faction = column == 0 ? 1 : (column == 6 ? 2 : 0);
                SerialisableObject& tile = AddTileRecord(content, "level_map_Field", column, row, number,
                                                         (column + row) % 3 == 0 ? 3 : 2, faction);
                if (number == 1 || number == 31)
                {
                    SetInt(tile, "num_total_soldiers", 4);
                    SetInt(tile, "num_active_soldiers", 4);
                    SetInt(tile, "has_barrack", 1);
                    SetInt(tile, "is_barrack_active", 1);
                }
                AddObject(level, "tile_properties_container", &tile);
            }
        }
        AddObject(content.Staged("levels_info", "LevelsInfo"), "levels", &level);
    }

    // A local match of two computer players on the level, with the same seeds
    // every time.
    void StartMatch()
    {
        GameModeRecord mode;
        mode.gameMode = kGameModeLocal;
        state = MakeOwned<PlayState>(mode, 0u, 0u, services);
        RoomSettings room;
        room.turnTimeLimit = turnTimeLimit;
        room.mapId = mapId;
        room.slots[0] = ComputerSlot(0, kSlotComputerExpert);
        room.slots[1] = ComputerSlot(1, kSlotComputerSkilled);
        state->StartFromRoom(&app, room, PlayerOrder::Identity(2), 0, true, 7, 9, 0, 0);
        ASSERT_NE(state->GetMatch(), nullptr);
        changes = MakeShared<BoardChanges>();
        // The play state's listener is its broadcaster.
        static_cast<GameEventBroadcaster*>(state->GetListener())->AddListener(changes);
    }

    // Frames until the post-game page or the frame limit; the frames played.
    int PlayToTheEnd()
    {
        int frames = 0;
        const int kMaxFrames = 60000;
        while (state->GetSubState() != 1 && state->GetSubState() != 2 && frames < kMaxFrames &&
               !HasFatalFailure())
        {
            Frame();
            ++frames;
        }
        return frames;
    }

    // Every tile and player of the match, as text.
    std::string Board() const
    {
        const MatchFacade& match = *state->GetMatch();
        std::string text;
        const MapGrid& grid = *match.GetMapGrid();
        for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
        {
            const Tile& tile = *grid.TileByIndex(i);
            text += std::to_string(i) + ":" + std::to_string(static_cast<int>(tile.GetState())) + " l" +
                    std::to_string(tile.GetLayers()) + " o" +
                    std::to_string(tile.IsOwned() ? tile.GetOwner() : -1) + " s" +
                    std::to_string(tile.GetActiveSoldiers()) + "/" + std::to_string(tile.GetTotalSoldiers()) +
                    " b" + std::to_string(tile.HasBarrack()) + std::to_string(tile.HasCannon()) +
                    std::to_string(tile.HasHarvester()) + "\n";
        }
        for (uint32_t i = 0; i < match.GetPlayerCount(); ++i)
        {
            const Player& player = *match.GetPlayer(i);
            text += "p" + std::to_string(i) + " c" + std::to_string(player.GetCredits()) + " t" +
                    std::to_string(player.GetTaxis()) + " e" + std::to_string(player.IsEliminated()) + "\n";
        }
        return text;
    }

    // Leaving first: the play state goes before the presentation it uses.
    void TearDown() override { state.Reset(); }

    // One frame of 0.1 s. The turn clock waits for a plan asked for: its
    // thread thinks in real time, and were the clock to run meanwhile, a turn
    // could end early on a busy machine. Without waitForPlan the frame only
    // gives a thinking planner a moment of real time.
    void Frame(bool waitForPlan = true)
    {
        if (waitForPlan)
        {
            const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
            while (planners.PlanPending() && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            ASSERT_FALSE(planners.PlanPending()) << "a plan took more than two minutes";
        }
        clock.Advance(0.1);
        state->Update();
        if (planners.planning)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    RuleContent content;
    FakeClock clock;
    FakeMatchApplication app;
    HeadlessPlanners planners;
    HeadlessMatchPresentation presentation{planners};
    RecordedTurns recorded{presentation.GetActions()};
    PlayStateServices services{&presentation, nullptr, nullptr, nullptr, nullptr, nullptr};
    OwnerPtr<PlayState> state;
    SharedPtr<BoardChanges> changes;
    int32_t mapId = 0;
    int32_t turnTimeLimit = 0;
};

// Two computer players fight the match out: their plans reach the board as
// their own players' events, someone wins, the play state ends on the
// post-game page, and no planning thread is left running.
TEST_F(HeadlessMatchTest, ComputersPlayAWholeMatchToAWinnerAndThePostGamePage)
{
    const int frames = PlayToTheEnd();
    MatchFacade& match = *state->GetMatch();
    ASSERT_EQ(1u, state->GetSubState())
        << "no end after " << frames << " frames, round " << match.GetRoundCount();
    EXPECT_TRUE(IsMatchDecided(match));
    const uint32_t winner = FindWinner(match);
    EXPECT_FALSE(match.GetPlayer(winner)->IsEliminated());
    EXPECT_TRUE(match.GetPlayer(1 - winner)->IsEliminated());
    EXPECT_EQ((std::vector<std::string>{"page 12", "activate"}), app.menu.calls);
    EXPECT_GE(planners.starts.load(), 2);
    EXPECT_FALSE(planners.planning.load());
    EXPECT_GT(changes->walks + changes->taxiMoves + changes->shots, 0) << "the match was fought on the board";
    EXPECT_GT(changes->autoHarvests, 0);
}

// On the larger level the computers use their whole repertoire: builds of
// every kind, walks, shots and harvests, all through the game's actions.
TEST_F(HeadlessMatchTest, ComputersUseEveryKindOfCommandOnALargerLevel)
{
    state.Reset();
    mapId = 1;
    StartMatch();
    const int frames = PlayToTheEnd();
    MatchFacade& match = *state->GetMatch();
    ASSERT_EQ(1u, state->GetSubState())
        << "no end after " << frames << " frames, round " << match.GetRoundCount();
    EXPECT_TRUE(IsMatchDecided(match));
    const std::vector<uint32_t>& made = recorded.made;
    std::string kinds;
    for (int32_t type : {kEventBuildBarrack, kEventBuildCannon, kEventBuildHarvester, kEventBuildShell,
                         kEventBuildSoldier, kEventBuildTaxi, kEventFireShell, kEventManualHarvest,
                         kEventMoveUnits, kEventAutoHarvest, kEventTileDrop, kEventTileCrack})
        kinds += " " + std::to_string(type) + ":" + std::to_string(made[static_cast<size_t>(type)]);
    std::printf("Commands and board events made:%s; walks %d, taxi moves %d, shots %d, manual harvests %d, "
                "buildings %d, collapses %d\n",
                kinds.c_str(), changes->walks, changes->taxiMoves, changes->shots, changes->manualHarvests,
                changes->buildings, changes->collapses);
    for (int32_t type : {kEventBuildBarrack, kEventBuildCannon, kEventBuildHarvester, kEventBuildShell,
                         kEventBuildSoldier, kEventBuildTaxi})
        EXPECT_GT(made[static_cast<size_t>(type)], 0u) << "type " << type;
    EXPECT_GT(changes->walks, 0);
    EXPECT_GT(changes->taxiMoves, 0);
    EXPECT_GT(changes->shots, 0);
    EXPECT_GT(changes->manualHarvests, 0);
    EXPECT_GT(changes->buildings, 0);
    EXPECT_GT(changes->collapses, 0);
}

// The commands of a whole match on the larger level, recorded as messages and
// played back on a fresh match with the same seeds in place of the computers' planning, bring
// it to the same end on the same board.
TEST_F(HeadlessMatchTest, RecordedCommandsReplayToTheSameBoard)
{
    state.Reset();
    mapId = 1;
    // No turn time runs out while a planner thinks on a busy machine: the
    // recording holds every planned command of a turn, so each must play.
    turnTimeLimit = static_cast<int32_t>(kTurnTimeUnlimited);
    StartMatch();
    PlayToTheEnd();
    ASSERT_EQ(1u, state->GetSubState());
    const std::string played = Board();
    const uint32_t winner = FindWinner(*state->GetMatch());
    std::vector<uint32_t> made = recorded.made;
    const int fought = changes->walks + changes->taxiMoves + changes->shots;
    size_t commands = 0;
    for (const auto& turn : recorded.turns)
        commands += turn.size();
    EXPECT_GT(commands, 100u);

    state.Reset();
    recorded.replay = true;
    StartMatch();
    PlayToTheEnd();
    ASSERT_EQ(1u, state->GetSubState());
    EXPECT_EQ(Board(), played);
    EXPECT_EQ(FindWinner(*state->GetMatch()), winner);
    EXPECT_EQ(changes->walks + changes->taxiMoves + changes->shots, fought);
    EXPECT_EQ(planners.starts.load(), planners.finishes.load());
    for (int32_t type : {kEventMoveUnits, kEventFireShell, kEventBuildSoldier, kEventBuildBarrack,
                         kEventBuildTaxi, kEventManualHarvest})
        EXPECT_EQ(recorded.made[static_cast<size_t>(type)], 2 * made[static_cast<size_t>(type)])
            << "type " << type;
}

// One pair of seeds plays one match: planned afresh a second time, with the
// turn timer running, the match ends in the same frame on the same board,
// however busy the machine was during either run.
TEST_F(HeadlessMatchTest, TheSameSeedsPlayTheSameMatchEveryTime)
{
    state.Reset();
    mapId = 1;
    StartMatch();
    const int frames = PlayToTheEnd();
    ASSERT_EQ(1u, state->GetSubState());
    const std::string played = Board();
    const uint32_t rounds = state->GetMatch()->GetRoundCount();

    state.Reset();
    StartMatch();
    EXPECT_EQ(PlayToTheEnd(), frames);
    ASSERT_EQ(1u, state->GetSubState());
    EXPECT_EQ(state->GetMatch()->GetRoundCount(), rounds);
    EXPECT_EQ(Board(), played);
}

// Leaving the match while a computer player plans stops the planner and
// joins its thread before the play state is gone.
TEST_F(HeadlessMatchTest, LeavingDuringAComputerTurnEndsThePlanningThread)
{
    planners.slowChecks = true;
    // Frames go on until a plan is asked for; then the test waits in real time
    // for its thread to run, which a loaded machine can put off for a while.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!planners.planning && std::chrono::steady_clock::now() < limit)
    {
        if (planners.PlanPending())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        else
            Frame(false);
    }
    ASSERT_TRUE(planners.planning.load());
    state.Reset();
    EXPECT_FALSE(planners.planning.load());
    EXPECT_EQ(planners.starts.load(), planners.finishes.load());
    EXPECT_EQ(0.0, planners.lastLimit.load());
}
} // namespace
