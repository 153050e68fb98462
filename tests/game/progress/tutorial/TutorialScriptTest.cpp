/*
 * Unit tests for the tutorial script base class, run through a ProbeScript whose judged handlers
 * all return one settable flag, on the rules fixture's small board. Each test drives the base
 * through its event hooks (turn start, HUD buttons, moves, shells, harvests, builds) and through
 * the protected operations ProbeScript re-exports. It then checks what reached the recording HUD
 * log, the ScriptContext's call log, its sequencers and the fake profile. Delayed behaviour is
 * advanced with Elapse on a FakeClock, and each delay is checked just before and just after its
 * deadline. A separate test checks the table that maps tutorial progress to unlocked buttons.
 */
#include "game/progress/tutorial/TutorialScript.h"

#include <algorithm>

#include "TutorialTestBed.h"
#include "game/match/MatchRulesFixture.h"
#include "game/match/events/GameEventType.h"
#include "game/progress/tutorial/TutorialBoard.h"
#include "game/progress/tutorial/TutorialButtons.h"

#include <gtest/gtest.h>

namespace
{
// A level that answers every judged action with `running` and lets the test
// call the base's operations.
class ProbeScript final : public TutorialScript
{
public:
    ProbeScript(GameContext& context, std::vector<std::string>& hudLog)
        : TutorialScript(context, OwnerPtr<TutorialHud>(new RecordingTutorialHud(hudLog)))
    {
    }

    // Every judged handler returns this; tests set it false to have the level answer as no longer
    // running its task, and then no move warning is shown.
    bool running = true;
    int taskInfos = 0;

    // Counts requests instead of opening a page, so tests can see whether btnInfo was honoured.
    void ShowTaskInfo() override { ++taskInfos; }
    bool HandleArmoryBuilt(uint32_t) override { return running; }
    bool HandleAutoHarvestFinished(uint32_t) override { return running; }
    bool HandleManualHarvest(uint32_t) override { return running; }
    bool HandleShellLanded(uint32_t, uint32_t) override { return running; }
    bool HandleUnitsMoved(uint32_t, uint32_t, bool) override { return running; }
    bool HandleCannonBuilt(uint32_t) override { return running; }

    using TutorialScript::CompleteLevel;
    using TutorialScript::EndPlayerTurn;
    using TutorialScript::FailLevel;
    using TutorialScript::ShowCompletedBanner;
    using TutorialScript::ShowInfoPopup;
    using TutorialScript::ShowTaskResult;
};

// The fixture's board (person 0: 1, 5, 9, 13; computer 1: 2, 3, 17) in a
// tutorial match whose script is a ProbeScript.
class TutorialScriptTest : public MatchRulesFixture
{
protected:
    // The case loops call this again, so each case gets a new context, HUD log and script; the
    // profile persists and is set by each case.
    void SetUp() override
    {
        MatchRulesFixture::SetUp();
        scriptContext = std::make_unique<ScriptContext>();
        scriptContext->match = match.Get();
        hudLog.clear();
        script = std::make_unique<ProbeScript>(*scriptContext, hudLog);
        // Gives the script a profile so CompleteLevel can record progress and start a save.
        script->SetProfile(&profile);
    }

    size_t HudCount(const std::string& line) const { return std::count(hudLog.begin(), hudLog.end(), line); }
    std::vector<std::string>& Calls() { return scriptContext->calls; }

    FakeClock clock;
    std::vector<std::string> hudLog;
    FakeTutorialProfile profile;
    std::unique_ptr<ScriptContext> scriptContext;
    std::unique_ptr<ProbeScript> script;
};
} // namespace

TEST(TutorialButtonsTest, ProgressOpensTheButtonsOfTheLevelsWithButtons)
{
    // Progress values paired with the unlocked-button value expected; 12 and -1, beyond the
    // levels, both give 0.
    const std::pair<int32_t, uint32_t> cases[] = {{0, 0}, {1, 1},  {2, 1},  {3, 2},  {4, 2}, {5, 3},
                                                  {6, 4}, {10, 8}, {11, 9}, {12, 0}, {-1, 0}};
    for (const auto& [progress, button] : cases)
        EXPECT_EQ(UnlockedTutorialButtons(progress), button) << "progress " << progress;
}

TEST_F(TutorialScriptTest, EndTurnIsAskedForOncePerTurn)
{
    // The second request in the same turn is ignored: one end-turn event, one confirm sound, and
    // the event is not sent.
    script->EndPlayerTurn();
    script->EndPlayerTurn();
    EXPECT_EQ(scriptContext->sequencers.CountOfType(kEventEndTurn), 1u);
    EXPECT_EQ(HudCount("sound interface_timer_confirm_endturn"), 1u);
    EXPECT_FALSE(scriptContext->sequencers.added[0].send);

    // Once a turn starts, ending it is possible again, so a second end-turn event is queued.
    script->OnTurnStarted(1);
    script->EndPlayerTurn();
    EXPECT_EQ(scriptContext->sequencers.CountOfType(kEventEndTurn), 2u);
}

TEST_F(TutorialScriptTest, ResetAndInfoAreIgnoredBetweenTheBannerAndTheNextInfoPopup)
{
    // Three presses give two menu sounds: btnInfo and btnReset are honoured and btnEndTurn adds no
    // menu sound.
    script->OnHudButton(String("btnInfo"));
    script->OnHudButton(String("btnReset"));
    script->OnHudButton(String("btnEndTurn"));
    EXPECT_EQ(script->taskInfos, 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"restart"}));
    EXPECT_EQ(scriptContext->app.menu.calls, (std::vector<std::string>{"sound 1", "sound 1"}));

    // From the banner on, info and reset are ignored and make no calls.
    script->ShowCompletedBanner();
    script->OnHudButton(String("btnInfo"));
    script->OnHudButton(String("btnReset"));
    EXPECT_EQ(script->taskInfos, 1);
    EXPECT_EQ(Calls().size(), 1u);

    // Reset is still ignored during the popup's 1 s delay, and honoured again once the page has
    // opened.
    script->ShowInfoPopup(1.0f, "Next");
    script->OnHudButton(String("btnReset"));
    EXPECT_EQ(Calls().size(), 1u) << "still on the banner until the popup opens";
    Elapse(*scriptContext, clock, 1.1);
    EXPECT_EQ(Calls().back(), "info Next");
    script->OnHudButton(String("btnReset"));
    EXPECT_EQ(Calls().back(), "restart");
}

TEST_F(TutorialScriptTest, AnInfoPopupHidesThePanelsAndOpensThePageAfterItsDelay)
{
    // Nothing at 1.9 s; at 2.1 s the page opens, and the HUD has hidden its result, panel and
    // completed displays.
    script->ShowInfoPopup(2.0f, "HigherGrounds");
    Elapse(*scriptContext, clock, 1.9);
    EXPECT_TRUE(Calls().empty());
    Elapse(*scriptContext, clock, 0.2);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"info HigherGrounds"}));
    EXPECT_EQ(hudLog, (std::vector<std::string>{"result 0", "panel 0", "completed 0"}));
}

TEST_F(TutorialScriptTest, TheTaskCounterStartsOnceThenRepeats)
{
    // The first result of a task starts the counter display, and later ones repeat it.
    script->ShowTaskResult("Label_X", 1, 4);
    script->ShowTaskResult("Label_X", 2, 4);
    EXPECT_EQ(hudLog, (std::vector<std::string>{"result Label_X 1/4", "result 1", "result start",
                                                "result Label_X 2/4", "result 1", "result repeat"}));
}

// Warnings 1 and 6 are judged when a move is ordered and shown once it has
// arrived, and only while the level runs its task.
TEST_F(TutorialScriptTest, MoveWarningsFollowTheBattleAndTheCarrier)
{
    struct Case
    {
        const char* name;
        uint32_t source;
        uint32_t target;
        bool byCarrier;
        uint32_t moving;
        uint32_t defenders;
        bool running;
        const char* shown; // null: none
    } cases[] = {
        {"enemy takes the tile", 2, 1, false, 5, 3, true, "Label_WarningPopupLoseTileToTheEnemyText"},
        {"both sides wiped out", 2, 1, false, 3, 3, true, "Label_WarningPopupLoseTileToTheEnemyText"},
        {"the person holds", 2, 1, false, 2, 3, true, nullptr},
        {"decided already", 2, 1, false, 5, 3, false, nullptr},
        {"carrier into a holding enemy", 13, 17, true, 2, 5, true,
         "Label_WarningPopupCarrierMoveWithInsufficientWalkersText"},
        {"the same on foot", 13, 17, false, 2, 5, true, nullptr},
        {"carrier that wins", 13, 17, true, 6, 5, true, nullptr},
        {"carrier onto an own tile", 13, 9, true, 2, 5, true, nullptr},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a fresh script, context and HUD log.
        SetUp();
        // The moving count is set on the source tile's owner, so the attacker can be the computer
        // (tile 2) or the person (tile 13).
        P(T(c.source).GetOwner()).SetMoveCount(c.moving);
        T(c.target).SetTotalSoldiers(c.defenders);
        script->running = c.running;
        // Only the order is reported here; any warning must wait for the arrival below.
        script->OnUnitsMoveOrdered(c.source, c.target, c.byCarrier);
        EXPECT_TRUE(Calls().empty()) << c.name << ": nothing before the walkers arrive";
        script->OnUnitsMoved(c.source, c.target, c.byCarrier);
        const std::vector<std::string> expected =
            c.shown != nullptr ? std::vector<std::string>{std::string("warning ") + c.shown}
                               : std::vector<std::string>{};
        EXPECT_EQ(Calls(), expected) << c.name;
        // Whether or not a warning was shown, none is left pending after the arrival.
        EXPECT_EQ(script->GetPendingWarning(), kWarningNone) << c.name;
    }
}

TEST_F(TutorialScriptTest, ShellHarvestAndBuildingWarnings)
{
    // The computer's shell from 2 onto the person's tile 1, with 2 walkers on it, gives the cannon
    // warning; the person's own shell from 13 onto 17 gives none.
    T(1).SetTotalSoldiers(2);
    script->OnShellFired(2, 1);
    script->OnShellLanded(2, 1);
    script->OnShellFired(13, 17); // the person's own shell
    script->OnShellLanded(13, 17);

    // Tile 5 holds one walker; both destructions, each reported before a harvest, are followed by
    // a harvesting warning, once for the manual and once for the automatic harvest.
    T(5).SetTotalSoldiers(1);
    script->OnTileDestroyed(5, 9, 37, 0);
    script->OnManualHarvest(0);
    script->OnTileDestroyed(5, 9, 1, 0);
    script->OnAutoHarvestFinished(0);

    T(10).AddHarvester(); // 6 (one layer) collapses with it; 9 (two) as well
    // The armory on 6 and the cannon on 9 warn, but the armory on 0 does not, so exactly five
    // warnings are expected.
    script->OnArmoryBuilt(6);
    script->OnCannonBuilt(9);
    script->OnArmoryBuilt(0); // far from any harvester
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"warning Label_WarningPopupLoseWalkersDueToEnemyCannonText",
                                        "warning Label_WarningPopupLoseWalkerDueToHarvestingText",
                                        "warning Label_WarningPopupLoseWalkerDueToHarvestingText",
                                        "warning Label_WarningPopupBuildArmoryOnCollapsableTileText",
                                        "warning Label_WarningPopupBuildCannonOnCollapsableTileText"}));
}

TEST_F(TutorialScriptTest, ACollapsableTileHasAHarvesterOnItOrOnANeighbourAsHighOrHigher)
{
    struct Case
    {
        const char* name;
        uint32_t harvester;
        uint32_t harvesterLayers;
        uint32_t tile;
        bool collapsable;
    } cases[] = {
        {"harvester on the tile", 10, 2, 10, true},    {"lower neighbour", 10, 1, 9, false},
        {"neighbour as high", 10, 2, 9, true},         {"higher neighbour", 10, 3, 9, true},
        {"harvester two tiles away", 10, 2, 4, false},
    };
    for (const Case& c : cases)
    {
        SetUp();
        // With the harvester on tile 10 at 1 layer, neighbour 9 is higher and not collapsable; at
        // 2 or 3 layers it is.
        T(c.harvester).AddHarvester();
        T(c.harvester).SetLayers(c.harvesterLayers);
        EXPECT_EQ(IsTileCollapsable(*match->GetMapGrid(), T(c.tile)), c.collapsable) << c.name;
    }
}

TEST_F(TutorialScriptTest, AFailPopupOpensAtOnceWithoutADelayAndAfterItOtherwise)
{
    // Zero delay shows the fail popup and its sound at once.
    script->FailLevel(0.0f, "Label_LostTheMatch");
    EXPECT_EQ(hudLog,
              (std::vector<std::string>{"fail Label_LostTheMatch", "sound interface_tutorial_fail_alert"}));
    hudLog.clear();
    // With a 2 s delay nothing shows until the time has passed.
    script->FailLevel(2.0f, "Label_Other");
    EXPECT_TRUE(hudLog.empty());
    Elapse(*scriptContext, clock, 2.1);
    ASSERT_FALSE(hudLog.empty());
    EXPECT_EQ(hudLog.front(), "fail Label_Other");
}

// A completed level records the progress it reached, waits for the observer
// mode and its save, and always moves on to the next level, even when no
// save could start.
TEST_F(TutorialScriptTest, ACompletedLevelRaisesTheProgressSavesAndMovesOn)
{
    struct Case
    {
        const char* name;
        uint32_t level;
        int32_t progressBefore;
        bool saveStarts;
        int32_t progressAfter;
    } cases[] = {
        {"first completion", 4, 2, true, 5},
        {"a level done before", 1, 6, true, 6},
        {"saving off", 4, 2, false, 5},
    };
    for (const Case& c : cases)
    {
        SetUp();
        scriptContext->levelIndex = c.level;
        profile.progress = c.progressBefore;
        profile.saveStarts = c.saveStarts;
        scriptContext->modes.current = 0; // the command mode
        script->CompleteLevel();
        EXPECT_EQ(profile.progress, c.progressAfter) << c.name;
        // Exactly one mode is requested and one sub state set, whether or not a save starts.
        EXPECT_EQ(scriptContext->modes.requested, (std::vector<uint32_t>{10})) << c.name;
        EXPECT_EQ(Calls(), (std::vector<std::string>{"sub state 2"})) << c.name;
        if (c.saveStarts)
        {
            // While a save runs, even 10 s pass without moving on; EndSave releases it.
            Elapse(*scriptContext, clock, 10.0);
            EXPECT_EQ(Calls().size(), 1u) << c.name << ": waits for the save";
            profile.EndSave();
        }
        // Then the completion time of about 3 s runs: nothing at 2.9 s, the next level at 3.1 s.
        Elapse(*scriptContext, clock, 2.9);
        EXPECT_EQ(Calls().size(), 1u) << c.name << ": waits for the completion time";
        Elapse(*scriptContext, clock, 0.2);
        EXPECT_EQ(Calls().back(), "next level") << c.name;
    }
}

TEST_F(TutorialScriptTest, ASaveEndingAfterTheMatchIsGoneReachesNoScript)
{
    script->CompleteLevel();
    // The script is gone before the save ends, so ending the save and letting time pass must add
    // no call.
    script.reset();
    profile.EndSave();
    Elapse(*scriptContext, clock, 5.0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"sub state 2"}));
}
