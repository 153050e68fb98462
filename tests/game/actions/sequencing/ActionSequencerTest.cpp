/*
 * Tests the per-player action sequencer and the set that holds one sequencer per player. Each test
 * queues wait events whose length names a scripted action, and the log records every start,
 * declined start and update under that name. ScriptedFactory turns each queued event into an
 * action, and a ScriptedAction steps by the Script at the index of its name. One UpdateAll call is
 * one frame across every queue. The later tests cover the action kinds chosen for tile events, the
 * sending of local commands online, ancestor lookup, the exclusive slot and the game's own
 * factory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fakes/FakeGameContext.h"
#include "fakes/RecordingMatchMessageSender.h"
#include "game/actions/GameActionFactory.h"
#include "game/actions/sequencing/ActionSequencer.h"
#include "game/actions/sequencing/GameActionSequencerSet.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/match/events/AutoHarvestAllEvent.h"
#include "game/match/events/EndTurnEvent.h"
#include "game/match/events/EventMessage.h"
#include "game/match/events/EventRegistration.h"
#include "game/match/events/GameEventType.h"
#include "game/match/events/HarvestDropEvent.h"
#include "game/match/events/MoveUnitsEvent.h"
#include "game/match/events/RangeInfoEvent.h"
#include "game/match/events/TileCrackEvent.h"
#include "game/match/events/TileDropEvent.h"
#include "game/match/events/WaitEvent.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/match/turns/NullProgressReader.h"

namespace
{
using Log = std::vector<std::string>;

// How a scripted action behaves; events are told apart by their WaitEvent
// length, which names the action in the log ("start 1", "update 1", ...).
struct Script
{
    // Applied in Start once the start takes effect. When true, the walk moves on to the next entry
    // while this one still runs, as the second case of the first test shows.
    bool nonBlocking = false;
    // Passed to the SequencedAction base. The input-lock test shows that such an action holds the
    // turn timer paused until it completes.
    bool locksInput = false;
    // Starts declined before the first that takes effect.
    int declinedStarts = 0;
    // Updates until completed, and until done (done implies completed).
    int completeAfter = 1;
    // Update checks this before completeAfter. With the defaults of 1 and 1, the first update
    // calls Finish and never calls Complete on its own.
    int doneAfter = 1;
    // Children queued (by name) on the first update, and independent events
    // appended then.
    std::vector<int> children;
    // Queued with parent 0, so each one is independent of this action and goes behind what is
    // already queued.
    std::vector<int> appended;
};

// The Script is held by value, so later edits to the factory's scripts never reach an action that
// is already made.
class ScriptedAction : public SequencedAction
{
public:
    ScriptedAction(int name, const Script& script, Log& log)
        : SequencedAction(script.locksInput), m_name(name), m_script(script), m_log(log)
    {
    }

    void Start() override
    {
        // A declined start returns without SetStarted. The sequencer therefore calls Start again
        // in the next frame, and the entries behind it wait.
        if (m_declined < m_script.declinedStarts)
        {
            ++m_declined;
            m_log.push_back("declined " + std::to_string(m_name));
            return;
        }
        m_log.push_back("start " + std::to_string(m_name));
        // Marks the action started, so later frames call Update instead of Start.
        SetStarted(true);
        SetNonBlocking(m_script.nonBlocking);
    }

    void Update() override
    {
        ++m_updates;
        m_log.push_back("update " + std::to_string(m_name));
        // Children and appended events are queued on the first update only. Children use this
        // action's id as their parent, so they play ahead of it.
        if (m_updates == 1)
        {
            for (int child : m_script.children)
                GetSequencer()->Enqueue(SharedPtr<GameEvent>(new WaitEvent(static_cast<float>(child))),
                                        GetId());
            for (int next : m_script.appended)
                GetSequencer()->Enqueue(SharedPtr<GameEvent>(new WaitEvent(static_cast<float>(next))), 0);
        }
        // With completeAfter 2 and doneAfter 3, update 1 does nothing, update 2 calls Complete and
        // update 3 calls Finish.
        if (m_updates >= m_script.doneAfter)
            Finish();
        else if (m_updates >= m_script.completeAfter)
            Complete();
    }

private:
    int m_name;
    Script m_script;
    Log& m_log;
    // Counts the starts declined so far and is compared against declinedStarts.
    int m_declined = 0;
    int m_updates = 0;
};

// An action that finishes as it starts and changes nothing.
class PassAction final : public SequencedAction
{
public:
    // Lets every non-wait event, such as the move of units or the end of a turn in these tests,
    // leave without writing to the log.
    void Start() override { Finish(); }
};

// Makes a scripted action per WaitEvent (scripts by name) and a PassAction for
// every other event, recording the kind each was asked for.
class ScriptedFactory : public SequencedActionFactory
{
public:
    // Sixteen default scripts, so the names used in the tests must stay below 16.
    std::vector<Script> scripts = std::vector<Script>(16);
    // Holds the ActionKind of every action created, in order. The non-wait events handed a
    // PassAction are counted too.
    std::vector<ActionKind> kinds;
    Log log;

    OwnerPtr<SequencedAction> CreateSequenced(const GameEvent& event, ActionKind kind) override
    {
        kinds.push_back(kind);
        if (event.GetEventType() != kEventWait)
            return OwnerPtr<SequencedAction>(new PassAction());
        // The wait length is truncated to an int, so a WaitEvent of 2.0f selects scripts[2] and
        // logs as "2".
        const int name = static_cast<int>(static_cast<const WaitEvent&>(event).GetWaitTime());
        return OwnerPtr<SequencedAction>(new ScriptedAction(name, scripts[static_cast<size_t>(name)], log));
    }
};

// Records every completion reported, by event type.
class CompletionContext : public FakeGameContext
{
public:
    std::vector<int32_t> completed;
    // Holds the type of every completion reported. The input-lock test uses it to check that a
    // completion is reported once and only for the wait.
    void OnEventCompleted(const GameEvent& event) override { completed.push_back(event.GetEventType()); }
};

SharedPtr<GameEvent> Named(int name)
{
    return SharedPtr<GameEvent>(new WaitEvent(static_cast<float>(name)));
}

// A match of two players on a 3 x 3 board, its timer running, and the
// sequencer set of both.
class ActionSequencerTest : public ::testing::Test
{
protected:
    // Members are built in their order of declaration, so context, audio, progress, the match,
    // sender and factory all exist before the set is constructed from them.
    ActionSequencerTest() : match(&context, 2, audio, progress), set(context, 2, sender, factory)
    {
        RegisterEventProperties();
        context.match = &match;
        match.SetMapGrid(MakeOwned<MapGrid>(3, 3, nullptr));
        match.SetTurnTimerState(0);
    }

    // Defaults to player 0, the queue that most tests inspect.
    ActionSequencer& Sequencer(uint32_t player = 0) { return *set.GetSequencer(player); }

    // The names of player 0's queue, in play order.
    std::vector<int> Queue()
    {
        std::vector<int> names;
        // Casts every entry to WaitEvent, so call this only while player 0's queue holds wait
        // events alone.
        for (const ActionEntry& entry : Sequencer().GetEntries())
            names.push_back(static_cast<int>(static_cast<const WaitEvent&>(*entry.event).GetWaitTime()));
        return names;
    }

    CompletionContext context;
    NullMatchAudio audio;
    NullProgressReader progress;
    MatchFacade match;
    RecordingMatchMessageSender sender;
    ScriptedFactory factory;
    GameActionSequencerSet set;
};

// Blocking case: action 1 is not done until update 2, so action 2 waits in frame one and starts in
// frame two after 1 finishes. Non-blocking case: 2 starts in frame one beside 1. In frame two 2
// updates again, because its doneAfter is 3.
TEST_F(ActionSequencerTest, BlockingEntriesHoldBackWhatFollowsAndNonBlockingOnesDoNot)
{
    struct Case
    {
        bool firstNonBlocking;
        Log frameOne;
    };
    const Case cases[] = {
        {false, {"start 1", "update 1"}},
        {true, {"start 1", "update 1", "start 2", "update 2"}},
    };
    for (const Case& test : cases)
    {
        // Each case gets its own factory and a one-player set, so neither the logs nor the queues
        // carry over between cases.
        ScriptedFactory local;
        local.scripts[1].nonBlocking = test.firstNonBlocking;
        local.scripts[1].doneAfter = 2;
        local.scripts[1].completeAfter = 2;
        local.scripts[2].doneAfter = 3;
        GameActionSequencerSet players(context, 1, sender, local);
        players.AddEvent(0, Named(1), false);
        players.AddEvent(0, Named(2), false);
        players.UpdateAll();
        EXPECT_EQ(local.log, test.frameOne) << test.firstNonBlocking;
        local.log.clear();
        players.UpdateAll();
        // The first finishes in frame two; behind it the second goes on.
        const Log frameTwo =
            test.firstNonBlocking ? Log{"update 1", "update 2"} : Log{"update 1", "start 2", "update 2"};
        EXPECT_EQ(local.log, frameTwo) << test.firstNonBlocking;
    }
}

// Children queued during the walk play in the same frame, in their order,
// ahead of their parent, which is not stepped a second time in that frame:
// actions that count frame time see one step per frame.
TEST_F(ActionSequencerTest, ChildrenPlayInTheirOrderBeforeTheirParentGoesOn)
{
    // In frame one, 1 queues 2 and 3 in its first update. Each child starts, updates and finishes
    // in that same frame. Action 1 needs a second update, so 4 stays behind it.
    factory.scripts[1].children = {2, 3};
    factory.scripts[1].doneAfter = 2;
    factory.scripts[4] = Script();
    set.AddEvent(0, Named(1), false);
    set.AddEvent(0, Named(4), false);

    set.UpdateAll();
    EXPECT_EQ(factory.log, (Log{"start 1", "update 1", "start 2", "update 2", "start 3", "update 3"}));
    // The children are gone, having finished in their first update. Action 1 still waits for its
    // second update, and 4 has not started.
    EXPECT_EQ(Queue(), (std::vector<int>{1, 4}));

    // The parent finishes in its next step and the walk goes on behind it.
    factory.log.clear();
    set.UpdateAll();
    EXPECT_EQ(factory.log, (Log{"update 1", "start 4", "update 4"}));
    EXPECT_TRUE(Queue().empty());
}

// A chain of children, each queued by the one before, and the children of an
// action that finished as it queued them, all play in the frame they were
// queued; a child still running holds its parent and what follows back.
TEST_F(ActionSequencerTest, AChainOfChildrenPlaysInOneFrame)
{
    // Trace: 1 queues 2 and finishes at once. 2 queues 3 and stays, because its doneAfter is 2. 3
    // queues 5 and finishes. 5 stays. That leaves 5, then 2, then 4 in frame one. In frame two, 5
    // and then 2 finish, and 4 plays.
    factory.scripts[1].children = {2};
    factory.scripts[2].children = {3};
    factory.scripts[2].doneAfter = 2;
    factory.scripts[3].children = {5};
    factory.scripts[5].doneAfter = 2;
    set.AddEvent(0, Named(1), false);
    set.AddEvent(0, Named(4), false);

    set.UpdateAll();
    EXPECT_EQ(factory.log, (Log{"start 1", "update 1", "start 2", "update 2", "start 3", "update 3",
                                "start 5", "update 5"}));
    EXPECT_EQ(Queue(), (std::vector<int>{5, 2, 4}));

    factory.log.clear();
    set.UpdateAll();
    EXPECT_EQ(factory.log, (Log{"update 5", "update 2", "start 4", "update 4"}));
    EXPECT_TRUE(Queue().empty());
}

TEST_F(ActionSequencerTest, AChildOfAGoneParentIsDroppedAndReportedGone)
{
    // Action 1 finishes in its first update, so once the first frame has run its id counts as
    // gone.
    const int32_t parent = set.AddEvent(0, Named(1), false);
    set.UpdateAll();
    ASSERT_TRUE(Sequencer().IsGone(parent));

    // Enqueue still hands out a nonzero id, but no entry is kept. The id reads as gone, not as
    // completed, both on the sequencer and through the set.
    const int32_t child = Sequencer().Enqueue(Named(2), parent);
    EXPECT_NE(child, 0);
    EXPECT_TRUE(Queue().empty());
    EXPECT_TRUE(Sequencer().IsGone(child));
    EXPECT_TRUE(Sequencer().IsCompletedOrGone(child));
    EXPECT_FALSE(Sequencer().IsCompleted(child));
    EXPECT_FALSE(set.IsActionCompleted(child, 0));
    EXPECT_TRUE(set.IsActionGone(child, 0));
    set.UpdateAll();
    // The dropped child never plays, so the log holds only the parent's steps.
    EXPECT_EQ(factory.log, (Log{"start 1", "update 1"}));
}

TEST_F(ActionSequencerTest, AnEntryAppendedDuringTheWalkPlaysInTheSameFrame)
{
    // Action 1 appends 2 with parent 0. It goes behind 1, plays in the same frame, and the queue
    // ends up empty, so the current player is idle.
    factory.scripts[1].appended = {2};
    set.AddEvent(0, Named(1), false);
    set.UpdateAll();
    EXPECT_EQ(factory.log, (Log{"start 1", "update 1", "start 2", "update 2"}));
    EXPECT_TRUE(set.IsCurrentPlayerIdle());
}

TEST_F(ActionSequencerTest, ADeclinedStartIsRetriedEveryFrameAndBlocksWhatFollows)
{
    // Two declines in frames one and two keep 2 waiting and the player busy. In frame three, 1
    // starts, finishes at once, and 2 follows in that frame.
    factory.scripts[1].declinedStarts = 2;
    set.AddEvent(0, Named(1), false);
    set.AddEvent(0, Named(2), false);
    set.UpdateAll();
    set.UpdateAll();
    EXPECT_EQ(factory.log, (Log{"declined 1", "declined 1"}));
    EXPECT_FALSE(set.IsCurrentPlayerIdle());
    set.UpdateAll();
    EXPECT_EQ(factory.log, (Log{"declined 1", "declined 1", "start 1", "update 1", "start 2", "update 2"}));
}

TEST_F(ActionSequencerTest, AnInputLockingActionPausesTheTimerUntilItCompletes)
{
    // Trace: in frame one, action 1 starts and locks input, and being non-blocking it lets the
    // move of units play as well. In frame two, update 2 calls Complete, which resumes the timer
    // and reports the wait once. In frame three, Finish reports nothing more.
    factory.scripts[1].locksInput = true;
    factory.scripts[1].completeAfter = 2;
    factory.scripts[1].doneAfter = 3;
    factory.scripts[1].nonBlocking = true;
    set.AddEvent(0, Named(1), false);
    set.AddEvent(0, SharedPtr<GameEvent>(new MoveUnitsEvent(0, false)), false);

    set.UpdateAll();
    EXPECT_TRUE(match.IsTurnTimerPaused());
    // The move of units completes unreported.
    EXPECT_TRUE(context.completed.empty());
    set.UpdateAll();
    EXPECT_FALSE(match.IsTurnTimerPaused());
    EXPECT_EQ(context.completed, (std::vector<int32_t>{kEventWait}));
    // Done after completed: nothing is reported twice.
    set.UpdateAll();
    EXPECT_EQ(context.completed, (std::vector<int32_t>{kEventWait}));
    EXPECT_TRUE(Queue().empty());
}

TEST_F(ActionSequencerTest, TileEventsChooseTheirKindByTheHeightOfTheirTile)
{
    // Tile 0 stands one layer high and tile 1 two. Events on tile 1 get the high kinds, those on
    // tile 0 the collapsing or sinking ones, and the end of a turn gets kOwn.
    match.GetMapGrid()->TileByIndex(0)->SetLayers(1);
    match.GetMapGrid()->TileByIndex(1)->SetLayers(2);
    struct Case
    {
        SharedPtr<GameEvent> event;
        ActionKind kind;
    };
    const Case cases[] = {
        {SharedPtr<GameEvent>(new TileDropEvent(1, 0, false, false)), ActionKind::kTileDrop},
        {SharedPtr<GameEvent>(new TileDropEvent(0, 0, false, false)), ActionKind::kTileCollapse},
        {SharedPtr<GameEvent>(new TileCrackEvent(1, false, 0.0f, 0)), ActionKind::kTileCrack},
        {SharedPtr<GameEvent>(new TileCrackEvent(0, false, 0.0f, 0)), ActionKind::kSequencedCollapse},
        {SharedPtr<GameEvent>(new HarvestDropEvent(1, 0, false)), ActionKind::kHarvestDrop},
        {SharedPtr<GameEvent>(new HarvestDropEvent(0, 0, false)), ActionKind::kTileSink},
        // Off the board counts as low.
        {SharedPtr<GameEvent>(new TileDropEvent(99, 0, false, false)), ActionKind::kTileCollapse},
        {SharedPtr<GameEvent>(new EndTurnEvent()), ActionKind::kOwn},
    };
    for (const Case& test : cases)
    {
        factory.kinds.clear();
        set.AddEvent(0, test.event, false);
        // Each AddEvent makes exactly one action, so the kind recorded is the kind of this event.
        ASSERT_EQ(factory.kinds.size(), 1u);
        EXPECT_EQ(factory.kinds[0], test.kind) << test.event->GetEventType();
    }
}

// Counts the messages sent when the command's action starts.
class SendCheckFactory : public SequencedActionFactory
{
public:
    explicit SendCheckFactory(RecordingMatchMessageSender& sender) : m_sender(sender) {}
    std::vector<size_t> sentAtStart;

    class Probe : public SequencedAction
    {
    public:
        explicit Probe(SendCheckFactory& owner) : m_owner(owner) {}
        void Start() override
        {
            // Records how many messages had gone out when the action started, then finishes at
            // once.
            m_owner.sentAtStart.push_back(m_owner.m_sender.sent.size());
            Finish();
        }

    private:
        SendCheckFactory& m_owner;
    };

    OwnerPtr<SequencedAction> CreateSequenced(const GameEvent&, ActionKind) override
    {
        return OwnerPtr<SequencedAction>(new Probe(*this));
    }

private:
    RecordingMatchMessageSender& m_sender;
};

// Online with sending enabled, a local command is sent once in AddEvent, before its action starts,
// because the probe saw 1 message. A received command, or one added outside online play, is not
// sent, yet all three still play.
TEST_F(ActionSequencerTest, ALocalCommandReachesThePeersOnceBeforeItPlaysAndAReceivedOneNever)
{
    context.gameMode = kGameModeOnline;
    SendCheckFactory probes(sender);
    GameActionSequencerSet players(context, 2, sender, probes);
    players.SetSendEnabled(true);

    players.AddEvent(1, SharedPtr<GameEvent>(new EndTurnEvent()), true);
    ASSERT_EQ(sender.sent.size(), 1u);
    players.UpdateAll();
    EXPECT_EQ(probes.sentAtStart, (std::vector<size_t>{1}));
    const std::vector<uint8_t>& bytes = sender.sent[0].bytes;
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(sender.sent[0].kind, static_cast<uint32_t>(kMatchMessageEvent));
    uint32_t header[2];
    // Copies the two header words out of the byte buffer instead of casting the pointer, which
    // avoids an unaligned read.
    std::memcpy(header, bytes.data(), sizeof(header));
    EXPECT_EQ(header[0], static_cast<uint32_t>(kEventEndTurn));
    // The second word equals 1, the index passed to AddEvent here.
    EXPECT_EQ(header[1], 1u);

    // The same command received from a peer, and one outside an online match.
    players.AddEvent(1, SharedPtr<GameEvent>(new EndTurnEvent()), false);
    context.gameMode = 0;
    players.AddEvent(1, SharedPtr<GameEvent>(new EndTurnEvent()), true);
    players.UpdateAll();
    EXPECT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(probes.sentAtStart.size(), 3u);
}

TEST_F(ActionSequencerTest, AnEventForAPlayerWithoutASequencerIsRefusedBeforeItIsSent)
{
    context.gameMode = kGameModeOnline;
    set.SetSendEnabled(true);
    // The set holds sequencers for players 0 and 1 only. Player 2 is refused with id 0, before
    // anything is sent or any action is made, and id 0 reads as gone for any player.
    const int32_t id = set.AddEvent(2, SharedPtr<GameEvent>(new EndTurnEvent()), true);
    EXPECT_EQ(id, 0);
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_TRUE(factory.kinds.empty());
    EXPECT_TRUE(set.IsActionGone(id, 2));
    EXPECT_TRUE(set.IsActionGone(id, 0));
}

TEST_F(ActionSequencerTest, IdlenessFollowsTheCurrentPlayersQueueAndIdsKeepRising)
{
    EXPECT_TRUE(set.IsCurrentPlayerIdle());
    // An id that was never handed out counts as completed or gone.
    EXPECT_TRUE(Sequencer().IsCompletedOrGone(12345));

    factory.scripts[1].declinedStarts = 1;
    const int32_t first = set.AddEvent(1, Named(1), false);
    // Player 1 is not the current player.
    EXPECT_TRUE(set.IsCurrentPlayerIdle());
    // A second set gets a larger id than the first, so ids keep rising across sets. Its entry is
    // queued but has not been updated, so that set is not idle.
    GameActionSequencerSet later(context, 2, sender, factory);
    const int32_t second = later.AddEvent(0, Named(2), false);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    EXPECT_FALSE(later.IsCurrentPlayerIdle());
}

TEST_F(ActionSequencerTest, AncestorsAreFoundUpTheChainOfQueuedParents)
{
    // The chain turn, then middle, then leaf is built by Enqueue alone, with no frame run, so all
    // three entries are still queued.
    const int32_t turn = Sequencer().Enqueue(SharedPtr<GameEvent>(new EndTurnEvent()), 0);
    const int32_t middle = Sequencer().Enqueue(Named(1), turn);
    const int32_t leaf = Sequencer().Enqueue(Named(2), middle);
    const SequencedAction& action = *Sequencer().FindEntry(leaf)->action;
    EXPECT_EQ(Sequencer().FindAncestorOfType(action, kEventEndTurn)->GetId(), turn);
    EXPECT_EQ(Sequencer().FindAncestorOfType(action, kEventWait)->GetId(), middle);
    // No ancestor has this type, so the lookup returns null.
    EXPECT_FALSE(Sequencer().FindAncestorOfType(action, kEventStartTurn));
    const int32_t types[] = {kEventEndTurn};
    EXPECT_EQ(action.FindAncestorEvent(types, 1)->GetEventType(), kEventEndTurn);
}

TEST_F(ActionSequencerTest, TheExclusiveSlotIsHeldByOneActionUntilItFinishes)
{
    const int32_t a = Sequencer().Enqueue(Named(1), 0);
    const int32_t b = Sequencer().Enqueue(Named(2), 0);
    SequencedAction& first = *Sequencer().FindEntry(a)->action;
    SequencedAction& second = *Sequencer().FindEntry(b)->action;
    // The holder can acquire the slot again. A release by an action that does not hold the slot
    // changes nothing. Finish releases the slot, and then the other action can take it.
    EXPECT_TRUE(first.TryAcquireExclusive());
    EXPECT_TRUE(first.TryAcquireExclusive());
    EXPECT_FALSE(second.TryAcquireExclusive());
    second.ReleaseExclusive();
    EXPECT_FALSE(second.TryAcquireExclusive());
    first.Finish();
    EXPECT_TRUE(second.TryAcquireExclusive());
}

// An event type without an action of its own.
class UnknownEvent final : public GameEvent
{
public:
    // A type number beyond every type that is counted, so the factory has no action for it.
    UnknownEvent() : GameEvent(kGameEventTypeCount + 7) {}
};

TEST(GameActionFactoryTest, EveryEventHasItsActionAndAnUnknownTypeNone)
{
    ActionServices services;
    GameActionFactory factory(services);
    EXPECT_EQ(&factory.GetServices(), &services);
    // The default services answer without effect: achievements are not busy, and playing a sound
    // returns 0.
    EXPECT_FALSE(services.progress->IsAchievementsBusy());
    EXPECT_EQ(services.audio->Play1D(MakeStringId("tile_crack"), 1.0f), 0u);
    RangeInfoEvent event(0, 0, 0);
    EXPECT_TRUE(factory.Create(event));
    EXPECT_TRUE(factory.CreateSequenced(AutoHarvestAllEvent(), ActionKind::kOwn));
    EXPECT_FALSE(factory.Create(UnknownEvent()));
    EXPECT_FALSE(factory.CreateSequenced(UnknownEvent(), ActionKind::kOwn));
}
} // namespace
