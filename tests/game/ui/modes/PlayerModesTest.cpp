/*
 * Plays the move, harvester, build, cannon and end-turn modes frame by frame on the ModesFixture
 * board and checks the commands they submit, in order, with their sounds and HUD effects. A test
 * enters a table entry, points and clicks through the fixture helpers, then compares Take or Last
 * against what it expects. Frame plays each command through ApplySelection, so the player's
 * source, target and counts follow the modes as a game would. Table-driven tests reset the player
 * and tile values each case touches and end the case with Enter(9), which plays what leaving the
 * mode submits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ModesFixture.h"
#include "game/match/events/BuildBarrackEvent.h"
#include "game/match/events/BuildShellEvent.h"
#include "game/match/events/BuildSoldierEvent.h"
#include "game/match/events/FireShellEvent.h"
#include "game/match/events/MoveUnitsEvent.h"
#include "game/match/events/RangeInfoEvent.h"
#include "game/match/events/SelectFireTargetEvent.h"
#include "game/match/events/SoldierCountEvent.h"
#include "game/ui/ButtonSignals.h"

namespace
{
using Types = std::vector<int32_t>;

class PlayerModesTest : public ModesFixture
{
protected:
    // Enough frames for a requested switch to be carried out.
    void Settle()
    {
        // Three frames are enough for a mode switch that was requested rather than forced to be
        // carried out.
        for (int i = 0; i < 3; ++i)
            Frame();
    }
    // Points at tile, then clicks it in the next frame.
    void ClickTile(uint32_t tile)
    {
        // Pointing needs a frame of its own before the click, so the click lands on a tile that is
        // already focused.
        Point(tile);
        Frame();
        Click();
        Frame();
    }
    // Needs a SoldierCountEvent to have been submitted; Last gives null otherwise.
    uint64_t MoveCount() const { return Last<SoldierCountEvent>()->GetNumSoldiersToMove(); }
};

TEST_F(PlayerModesTest, WalkersAreSelectedTargetedCountedAndMoved)
{
    Enter(0);
    ClickTile(5);
    // Drops the selection's own commands so the next Take holds only what pointing at the target
    // submits.
    Take();
    Point(2);
    Frame();
    EXPECT_EQ(Take(), (Types{kEventTileFocus, kEventSelectMoveTarget}));

    // 1 then 2 with 15 walkers on the source: 12.
    Press(InputAction::Digit0 + 1);
    Frame();
    Press(InputAction::Digit0 + 2);
    Frame();
    EXPECT_EQ(Take(), (Types{kEventSoldierCount, kEventSoldierCount}));
    EXPECT_EQ(MoveCount(), 12u);
    EXPECT_TRUE(Last<SoldierCountEvent>()->MustPlaySound());

    // Drops the sounds of the counting keys so only the move's sound is compared.
    TakeSounds();
    Click();
    Frame();
    // The range is cancelled before the move is submitted, in the same frame as the click.
    EXPECT_EQ(Take(), (Types{kEventCancelActions, kEventMoveUnits}));
    EXPECT_FALSE(Last<MoveUnitsEvent>()->UseTaxi());
    EXPECT_EQ(TakeSounds(), (std::vector<uint64_t>{Sound("interface_cannonmode_deselect")}));
    // The selection ends in the next frame.
    Frame();
    EXPECT_EQ(Take(), (Types{kEventDeselectUnits, kEventSelectMoveTarget}));
}

TEST_F(PlayerModesTest, ATaxiOnlyTargetTakesEveryWalkerThatMayMoveSilently)
{
    P(0).SetTaxisAvailable(1);
    Enter(0);
    ClickTile(5);
    Take();
    Point(19);
    Frame();
    // Unlike tile 2, this target submits a count at once, without a key.
    EXPECT_EQ(Take(), (Types{kEventTileFocus, kEventSelectMoveTarget, kEventSoldierCount}));
    EXPECT_EQ(MoveCount(), 15u);
    EXPECT_FALSE(Last<SoldierCountEvent>()->MustPlaySound());

    Click();
    Frame();
    EXPECT_TRUE(Last<MoveUnitsEvent>()->UseTaxi());
}

TEST_F(PlayerModesTest, WalkerCountInputs)
{
    struct Case
    {
        const char* name;
        uint32_t walkers;
        std::vector<uint32_t> keys; // pressed one per frame; 0 turns the wheel up
        std::vector<uint32_t> counts;
    };
    const uint32_t digit = InputAction::Digit0;
    const Case cases[] = {
        {"1 with 8 walkers waits for no second digit", 8, {digit + 1, digit + 2}, {1, 2}},
        {"wheel and plus/minus", 15, {digit + 3, 0, InputAction::DecreaseAmount}, {3, 4, 3}},
        {"maximum and minimum", 15, {InputAction::AmountMaximum, InputAction::AmountMinimum}, {15, 1}},
        {"minus stops at 1", 15, {digit + 1, digit + 0, InputAction::DecreaseAmount}, {1, 10, 9}},
    };
    for (const Case& c : cases)
    {
        // Walkers and move count are reset per case, since an earlier case and the Enter(9) leave
        // their values behind.
        T(5).SetActiveSoldiers(c.walkers);
        P(0).SetMoveCount(0);
        Enter(0);
        ClickTile(5);
        Point(2);
        Frame();
        std::vector<uint32_t> counts;
        for (uint32_t key : c.keys)
        {
            // A count is recorded only in a frame that submitted a command, so a key that waits
            // for a second digit adds nothing.
            const size_t before = context.playing.added.size();
            if (key == 0)
                input.wheel = 1.0f;
            else
                Press(key);
            Frame();
            if (context.playing.added.size() > before)
                counts.push_back(static_cast<uint32_t>(MoveCount()));
        }
        EXPECT_EQ(counts, c.counts) << c.name;
        // Leaves the move mode so its deselection is played before the next case.
        Enter(9);
    }
}

// The count marks stand over the board beside the target: reaching for one
// passes over other tiles or empty space, and neither the target nor the
// selection may follow the pointer there, or the marks move away under it.
TEST_F(PlayerModesTest, TheCountMarksChangeTheCountAndKeepTheSelection)
{
    Enter(0);
    ClickTile(5);
    Point(2);
    Frame();
    Press(InputAction::Digit0 + 3);
    Frame();
    Take();
    // With hit set the pointer is over the HUD movie, so released buttons count as HUD presses.
    hudSource.movie->hit = true;
    const auto release = [this](const char* name)
    {
        EmitButton(hud.GetButtonSignals().released, String(name));
        Click();
        Frame();
    };
    struct Step
    {
        const char* button;
        bool overTile; // what lies under the mark: another tile or nothing
        uint32_t count;
    };
    const Step steps[] = {{"btnMoveAmountIncrease", true, 4},
                          {"btnMoveAmountIncrease", false, 5},
                          {"btnMoveAmountDecrease", true, 4}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.button);
        if (step.overTile)
            Point(6);
        else
            PointNowhere();
        // The focus follows the pointer; the button waits for its command.
        Frame();
        // Two frames: one for the focus to follow the pointer and one before the button is
        // released.
        Frame();
        release(step.button);
        const Types commands = Take();
        // Exactly one count change per button, and no target, move or deselection, so the marks
        // stay where they are.
        EXPECT_EQ(std::count(commands.begin(), commands.end(), kEventSoldierCount), 1);
        for (int32_t type : {kEventSelectMoveTarget, kEventMoveUnits, kEventDeselectUnits})
            EXPECT_EQ(std::count(commands.begin(), commands.end(), type), 0) << type;
        EXPECT_EQ(MoveCount(), step.count);
        EXPECT_EQ(P(0).GetMoveSource(), &T(5));
        EXPECT_EQ(P(0).GetMoveTarget(), &T(2));
    }

    // Back on the board the pointer aims again.
    hudSource.movie->hit = false;
    Point(6);
    Frame();
    EXPECT_EQ(P(0).GetMoveTarget(), &T(6));
}

TEST_F(PlayerModesTest, CancelEndsTheWalkerSelectionInsteadOfPausing)
{
    Enter(0);
    ClickTile(5);
    // The pointer rests on the source, which becomes the target.
    Frame();
    // The pause checks seen so far; the next two frames must add none.
    const int checks = context.pauseChecks;
    TakeSounds();
    Take();
    Press(InputAction::Pause);
    Frame();
    Frame();
    EXPECT_EQ(context.pauseChecks, checks);
    EXPECT_EQ(TakeSounds(), (std::vector<uint64_t>{Sound("interface_generic_undo")}));
    // Deselecting also clears the target and cancels the shown range.
    EXPECT_EQ(Take(), (Types{kEventDeselectUnits, kEventSelectMoveTarget, kEventCancelActions}));
    Frame();
    // From the third frame the pause key is polled again.
    EXPECT_EQ(context.pauseChecks, checks + 1);
}

TEST_F(PlayerModesTest, CannonSelectsAimsAtRingTargetsAndFiresAtTheChainShown)
{
    // Entry 7 is the cannon mode, whose selection works on tile 13's cannon.
    Enter(7);
    ClickTile(13);
    EXPECT_EQ(Take().back(), kEventSelectCannon);

    // A neighbour lies inside the minimum range: targeted, no chain, no shot.
    Point(12);
    Frame();
    Click();
    Frame();
    Frame();
    EXPECT_EQ(Take(), (Types{kEventTileFocus, kEventSelectFireTarget}));

    // In the ring: the chain from the target is shown.
    Point(19);
    Frame();
    Frame();
    EXPECT_EQ(Take(), (Types{kEventTileFocus, kEventSelectFireTarget, kEventCancelActions, kEventRangeInfo}));
    EXPECT_EQ(Last<RangeInfoEvent>()->GetRangeInfoType(), 7);

    // A click on another tile while the chain is shown re-targets and never
    // fires.
    Point(16);
    Click();
    Frame();
    EXPECT_EQ(Take(), (Types{kEventTileFocus, kEventSelectFireTarget, kEventCancelActions, kEventRangeInfo}));
    EXPECT_EQ(Last<SelectFireTargetEvent>()->GetTargetTileId(), 16);
    EXPECT_EQ(Last<RangeInfoEvent>()->GetRangeInfoType(), 2);
    // The click only re-targets: no FireShellEvent has been submitted.
    EXPECT_EQ(context.playing.CountOfType(kEventFireShell), 0u);

    Frame();
    // The chain for the new target is shown again in the next frame, so the following click fires.
    EXPECT_EQ(Take(), (Types{kEventCancelActions, kEventRangeInfo}));
    Click();
    Frame();
    EXPECT_EQ(Take(), (Types{kEventCancelActions, kEventFireShell}));
    EXPECT_EQ(Last<FireShellEvent>()->GetSourceTileId(), 13);
    EXPECT_EQ(Last<FireShellEvent>()->GetTargetTileId(), 16);
    // After the shot the mode goes back to entry 0 within the three frames.
    Settle();
    EXPECT_EQ(table->GetCurrentIndex(), 0u);
    // Leaving clears the focus, then the cannon's selection.
    const Types left = Take();
    ASSERT_GE(left.size(), 2u);
    EXPECT_EQ(left[0], kEventTileFocus);
    EXPECT_EQ(left[1], kEventDeselectCannon);
}

TEST_F(PlayerModesTest, AClickOnEmptySpaceDeselectsTheCannon)
{
    Enter(7);
    ClickTile(13);
    Take();
    TakeSounds();
    PointNowhere();
    Click();
    Frame();
    Frame();
    EXPECT_EQ(TakeSounds(), (std::vector<uint64_t>{Sound("interface_cannonmode_deselect")}));
    EXPECT_EQ(Take(), (Types{kEventTileFocus, kEventDeselectCannon, kEventCancelActions}));
    // Deselecting the cannon keeps the table in the cannon mode.
    EXPECT_EQ(table->GetCurrentIndex(), 7u);
    // A cannon can be selected again.
    ClickTile(13);
    EXPECT_EQ(Take().back(), kEventSelectCannon);
}

TEST_F(PlayerModesTest, APlacingBuildIsOneClickAndGoesBackToMoving)
{
    Enter(3);
    ClickTile(1);
    // A single click on the target tile submits the barracks: no source is selected first.
    EXPECT_EQ(Take().back(), kEventBuildBarrack);
    EXPECT_EQ(Last<BuildBarrackEvent>()->GetTileId(), 1);
    Settle();
    EXPECT_EQ(table->GetCurrentIndex(), 0u);
}

TEST_F(PlayerModesTest, AClickInTheFrameThatEndsTheTurnBuildsNothing)
{
    Enter(3);
    Point(1);
    Frame();
    Click();
    Press(InputAction::EndTurn);
    Frame();
    // The end-turn press wins: the table is in entry 9, and the click in that frame builds
    // nothing.
    EXPECT_EQ(table->GetCurrentIndex(), 9u);
    EXPECT_EQ(context.playing.CountOfType(kEventEndTurn), 1u);
    EXPECT_EQ(context.playing.CountOfType(kEventBuildBarrack), 0u);
}

TEST_F(PlayerModesTest, CountingBuildModesProposeThenFollowWheelKeysAndDigits)
{
    struct Case
    {
        const char* name;
        uint32_t index;
        uint32_t tile;
        uint32_t builtThisTurn;
        // Each key is pressed in its own frame, so digits can combine as in the walker cases.
        std::vector<uint32_t> keys; // pressed one per frame; 0 turns the wheel up by 3
        uint32_t count;
    };
    const uint32_t digit = InputAction::Digit0;
    const Case cases[] = {
        {"2 then 5 with 30 allowed", 4, 9, 0, {digit + 2, digit + 5}, 25},
        {"2 with 8 allowed awaits no second digit", 4, 9, 22, {digit + 2, digit + 5}, 5},
        {"wheel", 4, 9, 0, {0}, 4},
        {"plus, maximum, minus",
         4,
         9,
         0,
         {InputAction::IncreaseAmount, InputAction::AmountMaximum, InputAction::DecreaseAmount},
         29},
        {"minimum", 4, 9, 0, {InputAction::MouseMiddle, InputAction::AmountMinimum}, 1},
        {"shells up to the cannon's room", 5, 13, 0, {digit + 9}, 6},
    };
    for (const Case& c : cases)
    {
        // Each case resets what earlier cases built and the counts to build, so one case's values
        // never carry into the next.
        T(9).SetSoldiersBuiltThisTurn(c.builtThisTurn);
        P(0).SetSoldiersToBuildClamped(0);
        P(0).SetShellsToBuildClamped(0);
        Enter(c.index);
        Take();
        Point(c.tile);
        Frame();
        // The proposal: one, silently.
        const Types proposal = Take();
        // Pointing at the building tile submits exactly two commands before any key.
        ASSERT_EQ(proposal.size(), 2u) << c.name;
        for (uint32_t key : c.keys)
        {
            if (key == 0)
                input.wheel = 3.0f;
            else
                Press(key);
            Frame();
        }
        const uint32_t count =
            c.index == 4 ? P(0).GetSoldiersToBuildClamped() : P(0).GetShellsToBuildClamped();
        EXPECT_EQ(count, c.count) << c.name;

        Click();
        Frame();
        if (c.index == 4)
        {
            ASSERT_EQ(Take().back(), kEventBuildSoldier) << c.name;
            EXPECT_EQ(static_cast<uint32_t>(Last<BuildSoldierEvent>()->GetNumber()), c.count);
        }
        else
        {
            ASSERT_EQ(Take().back(), kEventBuildShell) << c.name;
            EXPECT_EQ(static_cast<uint32_t>(Last<BuildShellEvent>()->GetNumber()), c.count);
        }
        Enter(9);
    }
}

TEST_F(PlayerModesTest, PointingOffTheBoardHidesTheBuildIndicatorsAndClearsTheRange)
{
    Enter(4);
    Point(9);
    Frame();
    // The indicator is made visible and the calls it caused are cleared, so only a later hide can
    // match.
    hud.SetBuildWalkerIndicatorVisible(true);
    hud.Update(context);
    Take();
    hudSource.movie->calls.clear();

    PointNowhere();
    Frame();
    hud.Update(context);
    EXPECT_EQ(Take(), (Types{kEventTileFocus}));
    bool hidden = false;
    for (const std::string& call : hudSource.movie->calls)
        hidden = hidden || (call.find("SetBuildWalkerIndicatorVisibility") != std::string::npos &&
                            call.find("false") != std::string::npos);
    EXPECT_TRUE(hidden);
}

TEST_F(PlayerModesTest, HarvesterModeShowsItsRangeUnderThePointerAndClearsItOffTheBoard)
{
    Enter(1);
    Point(5);
    Frame();
    // Pointing in the harvester mode shows the range before the focus moves, with range type 4.
    EXPECT_EQ(Take(), (Types{kEventRangeInfo, kEventTileFocus}));
    EXPECT_EQ(Last<RangeInfoEvent>()->GetRangeInfoType(), 4);
    PointNowhere();
    Frame();
    EXPECT_EQ(Take(), (Types{kEventCancelActions, kEventTileFocus}));
    // The cancel, played through ApplySelection, has cleared the match's range set.
    EXPECT_FALSE(match->HasRangeSet());
}
} // namespace
