/*
 * Drives the game's interface modes through ModesFixture. The tests enter a mode by table index,
 * set the pointer, clicks, keys and held modifiers, run frames, and read back the submitted event
 * types, the menu sounds, the cursor icon and the listener's calls. Frame plays submitted
 * commands, while FrameWithoutPlaying leaves them playing so the mode stays busy. The second
 * namespace checks that WorldModeView passes camera, bird, pick and highlight calls to the
 * context's world view, and does nothing while there is none.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ModesFixture.h"
#include "fakes/RecordingWorldView.h"
#include "game/match/events/RangeInfoEvent.h"
#include "game/match/events/TileFocusEvent.h"
#include "game/match/play/NullWorldView.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/ui/ButtonSignals.h"
#include "game/ui/modes/WorldModeView.h"

namespace
{
using Types = std::vector<int32_t>;
using Lines = std::vector<std::string>;

class InterfaceModeTest : public ModesFixture
{
protected:
    // Emits the HUD's released signal for the named button directly, outside any frame.
    void ReleaseHudButton(const char* name) { EmitButton(hud.GetButtonSignals().released, String(name)); }
    // Enough frames for a requested switch to be carried out.
    void Settle()
    {
        for (int i = 0; i < 3; ++i)
            Frame();
    }
};

TEST_F(InterfaceModeTest, FocusFollowsThePointerWithOneCommandPerTile)
{
    // The first Take discards whatever entering the mode submitted.
    Enter(0);
    Take();
    Point(1);
    Frame();
    Frame();
    Frame();
    Point(5);
    Frame();
    Frame();
    PointNowhere();
    Frame();
    Frame();

    // One focus event each for tile 1, tile 5 and the clearing. Further frames over the same tile
    // submit nothing more.
    EXPECT_EQ(Take(), (Types{kEventTileFocus, kEventTileFocus, kEventTileFocus}));
    const TileFocusEvent* cleared = Last<TileFocusEvent>();
    EXPECT_EQ(cleared->GetTileFocusType(), Player::kFocusCleared);
    // The tutorial's height check hears every frame over a tile.
    EXPECT_EQ(std::count(listener.calls.begin(), listener.calls.end(), "height 1"), 3);
}

TEST_F(InterfaceModeTest, ABusyModeIsNotUpdatedUntilItsCommandsHavePlayed)
{
    Enter(0);
    Take();
    Point(1);
    // While the focus on tile 1 is still playing, the mode is not updated, so the move to tile 5
    // is not submitted yet.
    FrameWithoutPlaying();
    Point(5);
    FrameWithoutPlaying();
    FrameWithoutPlaying();
    EXPECT_EQ(Take(), (Types{kEventTileFocus}));

    Play();
    Frame();
    EXPECT_EQ(Take(), (Types{kEventTileFocus}));
    // The first frame after playing catches up with tile 5.
    EXPECT_EQ(P(0).GetFocusTile(), &T(5));
}

TEST_F(InterfaceModeTest, CursorShowsHudButtonNothingOrTheTileHeight)
{
    // Tile 12 gets 20 layers, and its case expects icon 8, unlike tiles 1 and 6.
    T(12).SetLayers(20);
    struct Case
    {
        bool overHud;
        int32_t tile; // -1: nothing under the pointer
        uint32_t icon;
    };
    // Over the HUD the icon is 0 whatever lies below. With nothing under the pointer it is 1, and
    // tiles 1, 6 and 12 give 3, 2 and 8.
    const Case cases[] = {{true, 5, 0},  {true, -1, 0}, {false, -1, 1},
                          {false, 1, 3}, {false, 6, 2}, {false, 12, 8}};
    Enter(0);
    for (const Case& c : cases)
    {
        hudSource.movie->hit = c.overHud;
        if (c.tile < 0)
            PointNowhere();
        else
            Point(static_cast<uint32_t>(c.tile));
        Frame();
        EXPECT_EQ(input.cursorIcon, c.icon) << c.overHud << " " << c.tile;
    }
}

TEST_F(InterfaceModeTest, OverAHudButtonTheFocusFollowsButAReleaseIsNoClick)
{
    Enter(0);
    Take();
    // The HUD reports a hit, so the release of the click is not taken as a world click, though
    // focus still follows the pointer.
    hudSource.movie->hit = true;
    Point(5);
    Click();
    Frame();
    Frame();
    EXPECT_EQ(Take(), (Types{kEventTileFocus}));
}

TEST_F(InterfaceModeTest, ShortcutsSwitchModesWithTheirMenuSounds)
{
    struct Case
    {
        const char* name;
        uint32_t from;
        uint32_t key;
        uint32_t expectedIndex;
        Lines sounds;
        size_t taxis;
    };
    // Hotkey 1 leads to index 1 and hotkey 1 + 4 to index 7. Hotkey 1 + 1 is refused from the
    // start state with sound 9.
    const uint32_t hotkey1 = InputAction::BuildHotkey1;
    const Case cases[] = {
        {"harvester from move", 0, hotkey1, 1, {"sound 10"}, 0},
        {"current mode's key", 1, hotkey1, 1, {"sound 10"}, 0},
        {"shoot", 0, hotkey1 + 4, 7, {"sound 10"}, 0},
        {"unavailable self-destruct", 0, hotkey1 + 1, 0, {"sound 9"}, 0},
        {"range inspection", 0, InputAction::RangeHotkey, 11, {"sound 10"}, 0},
        {"taxi: purchase sound, then the key's",
         0,
         InputAction::BuildHotkey8,
         0,
         {"sound 10", "sound 10"},
         1},
    };
    for (const Case& c : cases)
    {
        Enter(c.from);
        Frame();
        // context.playing keeps events across cases, so taxis are counted as a difference.
        const size_t taxisBefore = context.playing.CountOfType(kEventBuildTaxi);
        TakeMenuSounds();
        Press(c.key);
        Settle();
        EXPECT_EQ(table->GetCurrentIndex(), c.expectedIndex) << c.name;
        EXPECT_EQ(TakeMenuSounds(), c.sounds) << c.name;
        EXPECT_EQ(context.playing.CountOfType(kEventBuildTaxi) - taxisBefore, c.taxis) << c.name;
    }

    // Without a taxi to buy, both sounds say no.
    P(0).SetTaxis(3);
    Enter(0);
    Frame();
    TakeMenuSounds();
    Press(InputAction::BuildHotkey8);
    Frame();
    EXPECT_EQ(TakeMenuSounds(), (Lines{"sound 9", "sound 9"}));
}

TEST_F(InterfaceModeTest, EndTurnByKeyOrButtonEndsTheTurnButOnlyNotifiesInATutorial)
{
    struct Case
    {
        uint32_t gameMode;
        bool byButton;
        size_t endTurns;
        uint32_t index;
        Lines calls;
    };
    // In the tutorial, end turn submits nothing and stays in mode 0; only the listener hears.
    // Otherwise one end-turn event is submitted, the table goes to index 9, and the timer confirm
    // sound plays.
    const Case cases[] = {
        {kGameModeTutorial, false, 0, 0, {"end turn pressed"}},
        {kGameModeTutorial, true, 0, 0, {"button btnEndTurn", "end turn pressed"}},
        {0, false, 1, 9, {}},
        {0, true, 1, 9, {"button btnEndTurn"}},
    };
    for (const Case& c : cases)
    {
        context.gameMode = c.gameMode;
        Enter(0);
        Frame();
        listener.calls.clear();
        audio.matchGroupCreated.clear();
        const size_t before = context.playing.CountOfType(kEventEndTurn);
        if (c.byButton)
        {
            ReleaseHudButton("btnEndTurn");
        }
        else
        {
            Press(InputAction::EndTurn);
            Frame();
        }
        EXPECT_EQ(context.playing.CountOfType(kEventEndTurn) - before, c.endTurns);
        EXPECT_EQ(table->GetCurrentIndex(), c.index);
        EXPECT_EQ(listener.calls, c.calls);
        EXPECT_EQ(audio.matchGroupCreated.size(), c.endTurns);
        if (c.endTurns != 0)
        {
            EXPECT_EQ(audio.matchGroupCreated[0], Sound("interface_timer_confirm_endturn"));
        }
    }
}

TEST_F(InterfaceModeTest, AModeWhoseButtonTurnsUnavailableFallsBackToMoving)
{
    Enter(1);
    Frame();
    // With no credits the harvester button becomes unavailable, so mode 1 falls back to 0 and the
    // build menu ends on page 7.
    P(0).SetCredits(0);
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(table->GetCurrentIndex(), 0u);
    EXPECT_EQ(match->GetBuildMenu().GetPage(), 7);
}

TEST_F(InterfaceModeTest, HudButtonsReachOnlyTheCurrentModeAndNotWhileBusy)
{
    Enter(0);
    Frame();
    TakeMenuSounds();
    // Rolled over, then released: the harvester mode.
    match->GetBuildMenu().OnButtonRolledOver(String("btnHarvester"));
    ReleaseHudButton("btnHarvester");
    EXPECT_EQ(TakeMenuSounds(), (Lines{"sound 10"}));
    Settle();
    EXPECT_EQ(table->GetCurrentIndex(), 1u);

    // While a command plays, only the listener sees buttons.
    Point(1);
    FrameWithoutPlaying();
    listener.calls.clear();
    ReleaseHudButton("btnTaxi");
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(context.playing.CountOfType(kEventBuildTaxi), 0u);
}

TEST_F(InterfaceModeTest, SelfDestructShowsTheChainHarvestsOnClickAndReturnsToMoving)
{
    // An active harvester on tile 1 gives the self-destruct mode a chain to show.
    T(1).AddHarvester();
    T(1).SetHarvesterActive(true);
    Enter(8);
    Take();
    Point(1);
    Frame();
    EXPECT_EQ(Take(), (Types{kEventRangeInfo, kEventTileFocus}));
    EXPECT_EQ(Last<RangeInfoEvent>()->GetRangeInfoType(), 5);

    Click();
    Frame();
    EXPECT_EQ(Take(), (Types{kEventCancelActions, kEventManualHarvest}));
    Settle();
    EXPECT_EQ(table->GetCurrentIndex(), 0u);
    // Every present tile's highlight is unlocked for the harvest and locked
    // again as the mode is left.
    ASSERT_EQ(view.locks.size(), 36u);
    EXPECT_FALSE(view.locks.front());
    EXPECT_TRUE(view.locks.back());
}

TEST_F(InterfaceModeTest, CancelLeavesTheSelfDestructModeButOpensThePauseMenuOnlyInTheMoveMode)
{
    T(1).AddHarvester();
    T(1).SetHarvesterActive(true);
    Enter(8);
    Frame();
    TakeSounds();
    // A right mouse release cancels the self-destruct mode with the undo sound.
    input.released.insert(InputAction::MouseRight);
    Settle();
    EXPECT_EQ(table->GetCurrentIndex(), 0u);
    EXPECT_EQ(TakeSounds(), (std::vector<uint64_t>{Sound("interface_generic_undo")}));

    const int checks = context.pauseChecks;
    // Back in the move mode, one frame makes one pause check.
    Frame();
    EXPECT_EQ(context.pauseChecks, checks + 1);
}

TEST_F(InterfaceModeTest, RangeInspectionGoesBackToTheModeItCameFrom)
{
    Enter(0);
    Press(InputAction::BuildHotkey1);
    Settle();
    Press(InputAction::RangeHotkey);
    Settle();
    ASSERT_EQ(table->GetCurrentIndex(), 11u);

    Take();
    Point(5);
    Frame();
    EXPECT_EQ(Take(), (Types{kEventRangeInfo, kEventTileFocus}));
    // Range inspection submits range info type 6, where self-destruct used 5.
    EXPECT_EQ(Last<RangeInfoEvent>()->GetRangeInfoType(), 6);

    TakeSounds();
    Press(InputAction::RangeHotkey);
    Settle();
    // The mode before inspection was 1, the harvester mode, so the second press returns there.
    EXPECT_EQ(table->GetCurrentIndex(), 1u);
    EXPECT_EQ(TakeSounds(), (std::vector<uint64_t>{Sound("interface_generic_undo")}));
}

TEST_F(InterfaceModeTest, AClickBurstsBirdsOnlyWhileLeftControlAndLeftShiftAreBothHeld)
{
    const uint32_t control = InputAction::ModifierControl;
    const uint32_t shift = InputAction::ModifierShift;
    struct Case
    {
        std::set<uint32_t> held;
        bool click;
        int birds;
    };
    // Birds burst only on a click with both modifiers held. Holding both without a click, or
    // either one alone, gives nothing.
    const Case cases[] = {{{}, true, 0},
                          {{control}, true, 0},
                          {{shift}, true, 0},
                          {{control, shift}, false, 0},
                          {{control, shift}, true, 1}};
    Enter(0);
    PointNowhere();
    for (const Case& c : cases)
    {
        view.birds = 0;
        input.held = c.held;
        if (c.click)
            Click();
        Frame();
        EXPECT_EQ(view.birds, c.birds) << c.held.size() << " " << c.click;
    }
}

TEST_F(InterfaceModeTest, WaitingStateSubmitsNothingAndEndTurnOnlyDropsTheComputerPauses)
{
    // Index 9 submits no events. It still sets cursor icon 3 over tile 5, toggles the frame rate
    // and bursts birds, and the end-turn button only pushes one false onto the computer pauses.
    Enter(9);
    Take();
    Point(5);
    Press(InputAction::ToggleFrameRate);
    Click();
    input.held = {InputAction::ModifierControl, InputAction::ModifierShift};
    Frame();
    ReleaseHudButton("btnEndTurn");

    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(input.cursorIcon, 3u);
    EXPECT_TRUE(view.fps);
    EXPECT_EQ(view.birds, 1);
    EXPECT_EQ(context.computerPauses, (std::vector<bool>{false}));
    EXPECT_EQ(listener.calls.back(), "button btnEndTurn");
}
} // namespace

namespace
{
// Records each camera mask and counts bird hits.
class CameraWorldView final : public NullWorldView
{
public:
    void UpdateCameraControl(uint32_t mask) override { masks.push_back(mask); }
    void HitBirdsAtCursor() override { ++birds; }
    std::vector<uint32_t> masks;
    int birds = 0;
};

class WorldViewContext final : public MatchTestContext
{
public:
    // Starts null, which stands for a match with no world view.
    WorldView* view = nullptr;
    WorldView* GetWorldView() override { return view; }
};

TEST(WorldModeView, CameraControlAndTheBirdClickReachTheMatchWorldViewWhileThereIsOne)
{
    WorldViewContext context;
    WorldModeView modeView(context);
    // These two calls come before the view is set and are lost, so the world records only the
    // second pair.
    modeView.UpdateCameraControl(3);
    modeView.ExplodeBirdsAtCursor();
    CameraWorldView world;
    context.view = &world;
    modeView.UpdateCameraControl(3);
    modeView.ExplodeBirdsAtCursor();
    TilePosition tile{7, 7};
    EXPECT_EQ(modeView.PickAtScreenPoint(10.0f, 10.0f, tile), kPickNothing);
    EXPECT_EQ(world.masks, (std::vector<uint32_t>{3}));
    EXPECT_EQ(world.birds, 1);
}

// Answers a pick at pixel (100, 50) with tile (3, 2)'s topping, and records
// the group each pick asks for and the per-tile clears.
class PickingWorldView final : public RecordingWorldView
{
public:
    // Only pixel (100, 50) hits, writing tile (3, 2) and returning 0. Any other point returns
    // kPickNone.
    int32_t PickTileAtScreenPoint(float x, float y, StringId group, TilePosition& tile) override
    {
        groups.push_back(group);
        if (x != 100.0f || y != 50.0f)
            return kPickNone;
        tile = TilePosition{3, 2};
        return 0;
    }
    void ClearTileHighlight(const Tile& tile) override
    {
        calls.push_back("clear " + std::to_string(tile.GetIndex()));
    }
    std::vector<StringId> groups;
};

TEST(WorldModeView, PicksAndHighlightsGoToTheMatchWorldView)
{
    WorldViewContext context;
    WorldModeView modeView(context);
    const Tile tile(4, TilePosition{3, 2}, kTileStatePresent);
    TilePosition picked{7, 7};
    // Without a world view nothing is hit and no highlight call has anywhere to go.
    EXPECT_EQ(modeView.PickAtScreenPoint(100.0f, 50.0f, picked), kPickNothing);
    // With no view this call has nowhere to go, and it is not in the world's later record.
    modeView.ShowBuildHighlight(tile, 3);

    PickingWorldView world;
    context.view = &world;
    EXPECT_EQ(modeView.PickAtScreenPoint(100.0f, 50.0f, picked), kPickTile);
    EXPECT_EQ(picked, (TilePosition{3, 2}));
    EXPECT_EQ(modeView.PickAtScreenPoint(0.0f, 0.0f, picked), kPickNothing);
    // Both picks with a view asked for the topping collision group.
    EXPECT_EQ(world.groups, (std::vector<StringId>(2, StringId("ToppingCollisionGroup"))));

    modeView.ShowBuildHighlight(tile, 3);
    modeView.SetHighlightLock(tile, true);
    modeView.ClearHighlights(tile);
    modeView.ShowBuildHighlight(tile, -1);
    // A build highlight of -1 records nothing, so only three calls are recorded.
    EXPECT_EQ(world.calls, (Lines{"highlight 4 3", "lock 4 1", "clear 4"}));
}
} // namespace
