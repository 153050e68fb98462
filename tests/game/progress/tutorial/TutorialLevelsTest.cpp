// The levels' hand-written opponent turns on their own authored maps: each
// command a lesson relies on is valid there, under the real rules, once the
// turns before it have done their part.
#include <algorithm>
#include <functional>
#include <vector>

#include "AuthoredTutorial.h"
#include "TutorialTestBed.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/GameEventType.h"
#include "game/match/events/ScriptedTurnEvent.h"
#include "game/match/turns/MatchSetup.h"
#include "game/progress/tutorial/TutorialScripts.h"

#include <gtest/gtest.h>

namespace
{
// The events of a scripted turn that act on the board, by type.
std::vector<int32_t> Acts(const GameEvent& event)
{
    // Type codes are kept in command order, so the comparison in the test checks both which board
    // actions a turn issues and their order; a turn with none gives an empty vector.
    std::vector<int32_t> acts;
    // The cast is unchecked, so the caller must pass a ScriptedTurnEvent; OpponentTurn passes the
    // event it has just expected to be of type kEventScriptedTurn.
    const auto& turn = static_cast<const ScriptedTurnEvent&>(event);
    for (const SharedPtr<GameEvent>& command : *turn.GetCommands())
    {
        const int32_t type = command->GetEventType();
        // Build commands are recognised by their type lying between kEventBuildBarrack and
        // kEventBuildTaxi, so the build event types must form one contiguous range that includes
        // soldier, shell, cannon and harvester builds; any other command type is dropped, which is
        // why the expected lists name only board actions.
        if ((type >= kEventBuildBarrack && type <= kEventBuildTaxi) || type == kEventFireShell ||
            type == kEventMoveUnits)
            acts.push_back(type);
    }
    return acts;
}

// The authored content compiled in-process with its rules loaded, and a
// tutorial level's match set up as the application sets it up.
class TutorialLevels : public ::testing::Test
{
public:
    // Runs once per test, while Start runs once per case, so every case of a test reuses the same
    // loaded content.
    void SetUp() override { LoadAuthoredContent(bed); }

    // Each call builds a new ScriptContext, match and script, so the sequencer log, call log and
    // board of one case do not carry into the next.
    void Start(uint32_t level)
    {
        context = std::make_unique<ScriptContext>();
        context->levelIndex = level;
        TutorialRoom room;
        ASSERT_TRUE(MakeAuthoredTutorialRoom(level, room));
        // The argument list matches the one PlayState::StartFromRoom gets in TutorialPlayTest: the
        // room's local slot appears twice and the level index comes last.
        match = NewMatchFromRoom(context.get(), {}, room.room, room.order, room.localSlot, true, 0, 0,
                                 room.localSlot, level);
        ASSERT_TRUE(match);
        // The context learns its match only once the match exists, and the script below is built
        // from this context, so it has to come after.
        context->match = match.Get();
        script = CreateTutorialScript(*context, level,
                                      OwnerPtr<TutorialHud>(new RecordingTutorialHud(hudLog)), nullptr);
        ASSERT_TRUE(script);
        human = FindLocalUserPlayer(*match);
        // Assumes a two-player match: the opponent is whichever of players 0 and 1 is not the
        // local user.
        opponent = human == 0 ? 1 : 0;
        script->OnTutorialStarted();
    }

    // Dereferences the tile pointer directly, so the index must exist on the current level's map.
    Tile& T(uint32_t index) { return *match->GetMapGrid()->TileByIndex(index); }

    // The opponent's next turn: his buildings readied and credits to spare,
    // as at the start of a turn.
    std::vector<int32_t> OpponentTurn()
    {
        // Prepares the board as at the start of a turn: the opponent becomes current, his tiles
        // are refreshed, and 500 credits are set so no scripted build can fail for lack of money.
        match->SetCurrentPlayer(opponent);
        match->RefreshPlayerTiles(opponent);
        match->GetPlayer(opponent)->SetCredits(500);
        // Counting before and after proves that starting the turn added exactly one event, which
        // the checks below then inspect.
        const size_t before = context->sequencers.added.size();
        script->OnTurnStarted(opponent);
        // The script must queue exactly one event for the opponent, not to be sent (send is
        // false), and it must be a scripted turn carrying the commands.
        EXPECT_EQ(context->sequencers.added.size(), before + 1);
        const auto& added = context->sequencers.added.back();
        EXPECT_EQ(added.playerIndex, opponent);
        EXPECT_FALSE(added.send);
        EXPECT_EQ(added.event->GetEventType(), kEventScriptedTurn);
        return Acts(*added.event);
    }

    // What the turns before have left on the board.
    void Armory(uint32_t tile)
    {
        // Leaves an active barrack on the tile, as the preceding kBarrack turn would have, so the
        // following turn's soldier builds are valid there.
        T(tile).AddBarrack();
        T(tile).SetBarrackActive(true);
    }
    void Walkers(uint32_t from, uint32_t to)
    {
        // Moves all walkers from `from` onto `to` and hands `to` to the opponent; for example, 3
        // walkers on 93 and none on 81 leave 81 with 3 total and 3 active, and 93 with none.
        T(to).SetOwner(static_cast<int32_t>(opponent));
        T(to).SetTotalSoldiers(T(to).GetTotalSoldiers() + T(from).GetTotalSoldiers());
        T(to).SetActiveSoldiers(T(to).GetTotalSoldiers());
        // `from` is emptied only after its count was added to `to`; the owner of `from` is left as
        // it was.
        T(from).SetTotalSoldiers(0);
        T(from).SetActiveSoldiers(0);
    }

    // The person out: none of his tiles holds walkers or a building.
    void EliminateHuman()
    {
        // Tiles stay owned by the person; only their walkers, barrack, harvester and cannon go, so
        // any check on ownership still finds them.
        const MapGrid& grid = *match->GetMapGrid();
        for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
        {
            Tile& tile = *grid.TileByIndex(i);
            // Unowned tiles are skipped first, so GetOwner is compared only on owned tiles.
            if (!tile.IsOwned() || tile.GetOwner() != static_cast<int32_t>(human))
                continue;
            tile.SetTotalSoldiers(0);
            tile.SetActiveSoldiers(0);
            tile.RemoveBarrack();
            tile.RemoveHarvester();
            tile.RemoveCannon();
        }
    }

    // The person cut off: every tile next to his that is not his is gone.
    void IsolateHuman()
    {
        const MapGrid& grid = *match->GetMapGrid();
        for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
        {
            Tile& tile = *grid.TileByIndex(i);
            if (!tile.IsOwned() || tile.GetOwner() != static_cast<int32_t>(human))
                continue;
            // Six directions per tile; GetNeighbour yields null past the map edge, and those are
            // skipped.
            for (uint32_t d = 0; d < 6; ++d)
            {
                Tile* next = grid.GetNeighbour(&tile, d);
                // Every neighbour that is not the person's own goes, whether unowned or the
                // opponent's, so afterwards his tiles border only each other.
                if (next != nullptr && !(next->IsOwned() && next->GetOwner() == static_cast<int32_t>(human)))
                    next->Remove();
            }
        }
    }

    // Passed to Elapse with the context so the script's timed steps run only when a test advances
    // it.
    FakeClock clock;
    ContentTestBed bed;
    std::vector<std::string> hudLog;
    std::unique_ptr<ScriptContext> context;
    OwnerPtr<MatchFacade> match;
    SharedPtr<GameEventListener> script;
    // Both defaults are overwritten by Start once the local user's player is known.
    uint32_t human = 0;
    uint32_t opponent = 1;
};

constexpr int32_t kBarrack = kEventBuildBarrack;
constexpr int32_t kCannon = kEventBuildCannon;
constexpr int32_t kHarvester = kEventBuildHarvester;
// kShell is the build of a shell, while kFire below is the firing of one.
constexpr int32_t kShell = kEventBuildShell;
constexpr int32_t kSoldier = kEventBuildSoldier;
constexpr int32_t kFire = kEventFireShell;
constexpr int32_t kMove = kEventMoveUnits;

// One opponent turn of a case: the board preparation to run first, and the board actions expected
// from it.
struct ScriptedTurn
{
    // Done to the board before the turn, for what the earlier turns built.
    std::function<void(TutorialLevels&)> before;
    // Expected board actions in order; an empty list marks a turn that is played but not checked.
    std::vector<int32_t> acts;
};
} // namespace

TEST_F(TutorialLevels, HandWrittenOpponentTurnsAreValidOnTheirMaps)
{
    // Preparation for turns that need nothing on the board beyond what the match already holds.
    const auto none = [](TutorialLevels&) {};
    struct Case
    {
        const char* name;
        uint32_t level;
        std::vector<ScriptedTurn> turns;
    } cases[] = {
        {"MoneyVersusLand", 3, {{none, {kMove, kHarvester}}, {none, {kMove, kHarvester}}}},
        {"TacticalSacrifice", 5, {{none, {kHarvester, kMove, kMove}}, {none, {kHarvester, kMove, kMove}}}},
        {"MoreIsMore",
         6,
         {{none, {kMove}},
          {[](TutorialLevels& t) { t.Walkers(93, 81); }, {kMove, kHarvester}},
          {[](TutorialLevels& t) { t.Walkers(81, 70); }, {kMove, kBarrack}}}},
        {"Reinforcements",
         7,
         {{none, {kBarrack}},
          {[](TutorialLevels& t) { t.Armory(93); }, std::vector<int32_t>(5, kSoldier)},
          {none, {kBarrack}},
          {[](TutorialLevels& t) { t.Armory(94); }, std::vector<int32_t>(5, kSoldier)}}},
        {"FireCannon",
         8,
         {{none, {kFire}},
          {none, {kBarrack}},
          {[](TutorialLevels& t) { t.Armory(72); }, std::vector<int32_t>(8, kSoldier)}}},
        {"BuildCannon", 9, {{none, {kFire}}}},
        {"BuildAmmo",
         10,
         {{none, {kHarvester, kMove, kMove, kMove}},
          {[](TutorialLevels& t)
           {
               // The three walker groups that the first turn's three kMove commands send all end
               // up on tile 104.
               for (uint32_t from : {101u, 102u, 103u})
                   t.Walkers(from, 104);
           },
           {}},
          {none, {kCannon}},
          {[](TutorialLevels& t)
           {
               // An active cannon on 104, as the preceding kCannon turn would have left it, so
               // later turns can load and fire it.
               t.T(104).AddCannon();
               t.T(104).SetCannonActive(true);
           },
           {}},
          {none, {kShell}},
          {[](TutorialLevels& t)
           {
               // One ready shell on 104, from the preceding kShell turn, so this turn's kFire has
               // ammunition.
               t.T(104).SetTotalShells(1);
               t.T(104).SetActiveShells(1);
           },
           {kFire}}}},
        {"BuildCarrier",
         11,
         {{none, {kBarrack, kMove, kMove}},
          {[](TutorialLevels& t) { t.Armory(100); }, {kSoldier, kSoldier}},
          {none, {kBarrack}},
          {[](TutorialLevels& t) { t.Armory(106); }, {kSoldier, kSoldier}}}},
    };
    // Each case restarts its level, so a case's turns see only that level's board and script.
    for (const Case& c : cases)
    {
        Start(c.level);
        for (size_t turn = 0; turn < c.turns.size(); ++turn)
        {
            // The preparation runs before the turn starts, so the script plans against the board
            // the earlier turns would have left.
            c.turns[turn].before(*this);
            // Unchecked turns are still played, so the script sees every opponent turn of the
            // level in order.
            std::vector<int32_t> acts = OpponentTurn();
            // A planner turn in between may do anything; only hand-written
            // turns are checked.
            if (c.turns[turn].acts.empty())
                continue;
            // The turn index in the message counts from 0, including unchecked turns.
            EXPECT_EQ(acts, c.turns[turn].acts) << c.name << ", opponent turn " << turn;
        }
    }
}

// Levels that can be lost show their fail popup after the task time, and its
// button starts the level again.
TEST_F(TutorialLevels, ALostLevelShowsItsFailPopupAndRestarts)
{
    struct Case
    {
        const char* name;
        uint32_t level;
        // Each of these info pages is waited for and then closed before the case's loss is set up.
        int continues; // info pages before the task runs
        // Puts the board into the losing state and reports the event that makes the script judge
        // it.
        std::function<void(TutorialLevels&)> lose;
        const char* text;
    } cases[] = {
        {"MoneyVersusLand, out at a harvest", 3, 2,
         [](TutorialLevels& t)
         {
             // The harvest start and finish follow the emptied board, so the script handles the
             // harvest with nothing of the person's left.
             t.EliminateHuman();
             t.script->OnAutoHarvestStarted(t.human);
             t.script->OnAutoHarvestFinished(t.human);
         },
         "Label_LostTheMatch"},
        {"ALeapOfFaith, too few carriers", 2, 1,
         [](TutorialLevels& t)
         {
             // With no carriers left, the reported carrier move from tile 0 to tile 1 is the event
             // that makes the script judge the level.
             t.match->GetPlayer(t.human)->SetTaxis(0);
             t.script->OnUnitsMoved(0, 1, true);
         },
         "Label_FailPopupMoreEnemyIslandsThanCarriersLeftText"},
        {"UndermineTheEnemy, out at a harvest", 4, 1,
         [](TutorialLevels& t)
         {
             t.EliminateHuman();
             t.script->OnManualHarvest(t.human);
         },
         "Label_LostTheMatch"},
        {"MoreIsMore, too few tiles left to capture", 6, 1,
         [](TutorialLevels& t)
         {
             // Only the harvester's tile is left, without walkers.
             const MapGrid& grid = *t.match->GetMapGrid();
             // Removes every tile of the person except 38.
             for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
                 if (i != 38 && t.T(i).IsOwned() && t.T(i).GetOwner() == static_cast<int32_t>(t.human))
                     t.T(i).Remove();
             // Tile 38 is left with no walkers, and the reported move from 38 to 27 is on foot.
             t.T(38).SetTotalSoldiers(0);
             t.T(38).SetActiveSoldiers(0);
             t.script->OnUnitsMoved(38, 27, false);
         },
         "Label_UnableToCaptureEnoughTiles"},
        {"BuildCannon, no tile in reach of the enemy's cannon", 9, 1,
         [](TutorialLevels& t)
         {
             // The person's tiles are left bordering only each other before the harvest is
             // reported.
             t.IsolateHuman();
             t.script->OnManualHarvest(t.human);
         },
         "Label_FailPopupCannotBuildCannonInRangeOfEnemyTileText"},
        {"Reinforcements, match lost", 7, 1, [](TutorialLevels& t) { t.script->OnMatchOver(t.opponent); },
         "Label_LostTheMatch"},
        {"BuildCarrier, match lost", 11, 1, [](TutorialLevels& t) { t.script->OnMatchOver(t.opponent); },
         "Label_LostTheMatch"},
    };
    for (const Case& c : cases)
    {
        Start(c.level);
        // Each info page opens after its delay; 1.1 s is let pass before it is closed with button
        // 0.
        for (int i = 0; i < c.continues; ++i)
        {
            Elapse(*context, clock, 1.1);
            script->OnTutorialPopupClosed(0);
        }
        // Cleared so that only what the loss produces is compared below.
        hudLog.clear();
        c.lose(*this);
        // The fail popup must not appear at once, only after the task time.
        EXPECT_TRUE(hudLog.empty()) << c.name << ": the popup waits for the task time";
        // After 2.1 s the fail popup line must be followed by its alert sound, and by nothing
        // else.
        Elapse(*context, clock, 2.1);
        EXPECT_EQ(hudLog, (std::vector<std::string>{std::string("fail ") + c.text,
                                                    "sound interface_tutorial_fail_alert"}))
            << c.name;
        // Closing the fail popup with button 2 must ask for a restart as the last call.
        script->OnTutorialPopupClosed(2);
        EXPECT_EQ(context->calls.back(), "restart") << c.name;
    }
}

// The last level neither raises the progress nor saves: a won match shows
// the banner and the closing page, whose continue leads to the trophy check
// page; an opponent harvested out leads there after the task time, without
// the banner.
TEST_F(TutorialLevels, TheLastLevelLeavesForTheTrophyCheckPage)
{
    struct Case
    {
        const char* name;
        bool byHarvest;
    } cases[] = {{"match won", false}, {"last opponent harvested out", true}};
    for (const Case& c : cases)
    {
        // Level 11 is the last level, with one info page to close first.
        Start(11);
        Elapse(*context, clock, 1.1);
        script->OnTutorialPopupClosed(0);
        hudLog.clear();
        if (c.byHarvest)
        {
            // Swapping makes EliminateHuman empty the opponent's tiles; swapping back restores
            // both indices before the harvest is reported.
            std::swap(human, opponent);
            EliminateHuman(); // the opponent's tiles
            std::swap(human, opponent);
            script->OnManualHarvest(human);
            // No menu call at 1.9 s, and the page appears after 0.2 s more, so the task time lies
            // between 1.9 and 2.1 s.
            Elapse(*context, clock, 1.9);
            EXPECT_TRUE(context->app.menu.calls.empty()) << c.name;
            Elapse(*context, clock, 0.2);
        }
        else
        {
            // The person is reported as the winner: the completed banner and its sound come at
            // once.
            script->OnMatchOver(human);
            EXPECT_EQ(hudLog, (std::vector<std::string>{"completed 1", "completed start",
                                                        "sound interface_tutorial_main_task"}));
            // After 3.1 s the closing info page opens, and continuing it leads to the menu page.
            Elapse(*context, clock, 3.1);
            EXPECT_EQ(context->calls.back(), "info Completed1");
            script->OnTutorialPopupClosed(0);
            Elapse(*context, clock, 1.1);
        }
        // Both ways must end at menu page 20 with a single activate.
        EXPECT_EQ(context->app.menu.calls, (std::vector<std::string>{"page 20", "activate"})) << c.name;
        // The last level must never ask for a next level.
        EXPECT_TRUE(std::find(context->calls.begin(), context->calls.end(), "next level") ==
                    context->calls.end())
            << c.name;
    }
}
