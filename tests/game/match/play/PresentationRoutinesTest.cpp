/*
 * Checks how a match is drawn and marked up each frame, using a three-player match (`MatchView`)
 * whose scene, HUD and sequencers are fakes that record every call as a string. Most tests run a
 * routine and compare the recorded strings with an expected list, so both the order and the text
 * of the calls are under test. The routines covered are the single-holder action slot, one
 * world-view frame with its time of day, error-dialog timer and end-turn button, the choice of a
 * player's view tile, and the range highlights for each range kind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fakes/CallLog.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeGameContext.h"
#include "fakes/FakeMatchRanges.h"
#include "fakes/FakeWorldViewScene.h"
#include "fakes/RecordingMatchHud.h"
#include "fakes/RecordingPlayerSequencers.h"
#include "game/match/events/Action.h"
#include "game/match/play/ExclusiveActionSlot.h"
#include "game/match/play/PlayerViewTile.h"
#include "game/match/play/RangeHighlights.h"
#include "game/match/play/WorldViewFrame.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/match/turns/NullProgressReader.h"

namespace
{
using Lines = std::vector<std::string>;

// A bare concrete `Action`, so the slot test has two distinct addresses to claim with; it never
// finds an ancestor event.
class StubAction : public Action
{
public:
    SharedPtr<GameEvent> FindAncestorEvent(const int32_t*, size_t) const override { return {}; }
};

TEST(ExclusiveActionSlotTest, OneActionHoldsTheSlotUntilItReleasesIt)
{
    StubAction a;
    StubAction b;
    ExclusiveActionSlot slot;
    EXPECT_EQ(nullptr, slot.GetHolder());
    EXPECT_TRUE(slot.Claim(&a));
    // A repeated claim by the current holder succeeds, so a holder may claim again; only a
    // different action is refused.
    EXPECT_TRUE(slot.Claim(&a));
    EXPECT_FALSE(slot.Claim(&b));
    EXPECT_EQ(&a, slot.GetHolder());
    // Release is checked against the holder, so a stray release by another action cannot free the
    // slot.
    slot.Release(&b); // not the holder: nothing changes
    EXPECT_EQ(&a, slot.GetHolder());
    slot.Release(&a);
    EXPECT_TRUE(slot.Claim(&b));
    EXPECT_EQ(&b, slot.GetHolder());
}

// A context whose sub-state, computer pauses and frame delta the test sets.
class MatchContext : public FakeGameContext
{
public:
    uint32_t subState = 0;
    bool computerPauses = true;
    // `WithLateSteps` expects the particle step to log this delta as "particles 0.25", so changing
    // the default changes that line.
    float frameDelta = 0.25f;

    uint32_t GetSubState() const override { return subState; }
    bool GetComputerPauses() const override { return computerPauses; }
    float GetFrameDelta() const override { return frameDelta; }
};

// A match of one local person, one remote person and one computer player on a
// board of width x height present tiles, with the world view's fakes.
class MatchView
{
public:
    // The player count of 3 matches the three `AddPlayer` calls below. The context is pointed back
    // at the match so that code reading the context reaches this match.
    MatchView(uint32_t width, uint32_t height) : match(&context, 3, audio, progress)
    {
        context.match = &match;
        match.AddPlayer(0, WString(), 0, kPlayerLocal, true, false, 0);
        match.AddPlayer(1, WString(), 1, kPlayerRemote, false, false, 1);
        match.AddPlayer(2, WString(), 2, kPlayerComputer, false, false, 2);
        // Every tile is made present so each board position has a usable tile; the grid is then
        // moved into the match, which owns it from then on.
        auto grid = MakeOwned<MapGrid>(width, height, nullptr);
        for (uint32_t i = 0; i < width * height; ++i)
            grid->TileByIndex(i)->SetState(kTileStatePresent);
        match.SetMapGrid(static_cast<OwnerPtr<MapGrid>&&>(grid));
    }

    Tile& TileAt(uint32_t column, uint32_t row)
    {
        return *match.GetMapGrid()->TileAt(TilePosition{column, row});
    }

    // Gives the tiles to player.
    void Own(uint32_t player, std::initializer_list<std::pair<uint32_t, uint32_t>> positions)
    {
        for (auto [column, row] : positions)
            TileAt(column, row).SetOwner(static_cast<int32_t>(player));
    }

    MatchContext context;
    NullMatchAudio audio;
    NullProgressReader progress;
    MatchFacade match;
    CallLog log;
    // The scene logs into `log`, which is declared above it and therefore built first, so the
    // reference is valid when the scene is constructed.
    FakeWorldViewScene scene{log};
    RecordingMatchHud hud;
    RecordingPlayerSequencers sequencers;
};

// The steps every frame ends with, after the camera zoom, at a frame delta of
// 0.25 s.
Lines WithLateSteps(Lines early)
{
    // These steps are appended after the per-test early steps, so each expected log is the early
    // part followed by this fixed tail.
    for (const char* step : {"camera shake", "camera motion", "hud indicator hold", "debug lines", "scene",
                             "particles 0.25", "leaves", "scene bounds"})
        early.push_back(step);
    return early;
}

class WorldViewFrameTest : public ::testing::Test
{
protected:
    WorldViewFrameTest()
    {
        // Visuals are added in reverse board order (tile 3 before tile 0) so the frame test can
        // show that tile updates follow board order, not insertion order.
        m_view.scene.AddVisual(m_view.TileAt(1, 1));
        m_view.scene.AddVisual(m_view.TileAt(0, 0));
        // A day time of 50 is half the 100-unit cycle, which gives the time of day 0.5 seen in the
        // fog and light lines.
        m_view.scene.day.time = 50.0f;
    }

    MatchView m_view{2, 2};
    // The 7 and -3 passed here reappear verbatim at the end of the "fog … 0 7 -3" line.
    WorldViewFrame m_frame{m_view.context, m_view.scene, m_view.hud, m_view.sequencers, 7.0f, -3.0f};
};

TEST_F(WorldViewFrameTest, OneFrameStepsTheWorldInItsOrder)
{
    m_frame.Update();
    const Lines expected = {
        "tile 0 update",
        "tile 3 update", // board order, whatever the order of the visuals
        "intro update",
        "bird",
        "day update",
        "night lights", // after the time of day was read
        "fog colour (0.5,1,1.5)",
        "fog (0.5,1,1.5) 0 7 -3",
        "clouds (0.5,0.5,0.5) 1",
        "light 0 (0,0.5,0) 0.5",
        "light 1 (1,0.5,0) 1.5",
        "light 2 (2,0.5,0) 2.5",
        "zoom update",
    };
    EXPECT_EQ(WithLateSteps(expected), m_view.log);
    // 50 on a 100-unit cycle gives 50/100 = 0.5.
    EXPECT_FLOAT_EQ(0.5f, m_frame.GetTimeOfDay());
    // The local player's button becomes available: stored this frame, sent from the next.
    EXPECT_EQ(Lines{"update"}, m_view.hud.calls);
}

// A locked time of 0.25 is written back as 0.25 × 100 = 25 units. From it the fog colour becomes
// (0.25, 0.5, 0.75), that is the time of day times (1, 2, 3), and light i is placed at (i, 0.25,
// 0) with intensity i + 0.25.
TEST_F(WorldViewFrameTest, FinishedAndAbsentPartsAreLeftOutAndALockedTimeSetsTheDay)
{
    m_view.scene.intro.finished = true;
    m_view.scene.zoom.finished = true;
    m_view.scene.hasCloudDeck = false;
    m_view.scene.look.timeLocked = true;
    m_view.scene.look.lockedTime = 0.25f;
    m_frame.Update();
    const Lines expected = {
        "tile 0 update",
        "tile 3 update",
        "bird",
        "day set time 25.000000",
        "day update",
        "fog colour (0.25,0.5,0.75)",
        "fog (0.25,0.5,0.75) 0 7 -3",
        "light 0 (0,0.25,0) 0.25",
        "light 1 (1,0.25,0) 1.25",
        "light 2 (2,0.25,0) 2.25",
    };
    EXPECT_EQ(WithLateSteps(expected), m_view.log);

    m_view.log.clear();
    m_view.scene.hasZoom = false;
    m_frame.Update();
    // With the zoom part removed entirely, no frame adds a zoom step.
    EXPECT_EQ(0u, std::count(m_view.log.begin(), m_view.log.end(), "zoom update"));
}

// The cycle is 100 units cut into 2400 steps, and results are rounded down to a step. For example,
// 99.99 lies in step 2399, giving 2399/2400; 0.04 falls inside step 0; 150 wraps to 0.5; and -50
// keeps its sign, giving -0.5.
TEST(WorldViewTimeOfDayTest, TimeOfDayMovesInStepsOf2400thsOfTheCycle)
{
    struct Case
    {
        float time;
        float expected;
    };
    for (const Case& c : {Case{50.0f, 0.5f}, Case{100.0f, 0.0f}, Case{99.99f, 2399.0f / 2400.0f},
                          Case{0.04f, 0.0f}, Case{150.0f, 0.5f}, Case{-50.0f, -0.5f}})
        EXPECT_EQ(c.expected, WorldViewFrame::TimeOfDayAt(c.time)) << c.time;

    // A time no 32-bit frame number holds still gives a time of the cycle.
    const float far = WorldViewFrame::TimeOfDayAt(1e30f);
    // Even a time too large for any frame count must still land in [0, 1).
    EXPECT_TRUE(far >= 0.0f && far < 1.0f) << far;
}

TEST_F(WorldViewFrameTest, ErrorDialogHidesTheFirstFrameAfterFiveSeconds)
{
    FakeClock clock;
    WorldViewFrame frame(m_view.context, m_view.scene, m_view.hud, m_view.sequencers, 0.0f, 0.0f);
    auto hides = [this]
    { return std::count(m_view.hud.calls.begin(), m_view.hud.calls.end(), "hide error dialog"); };

    // Before any restart the timer is stopped, so this frame must not hide anything.
    frame.Update(); // no notice shown: the stopped timer hides nothing
    frame.RestartErrorDialogTimer();
    clock.Advance(3.0);
    frame.Update();
    frame.RestartErrorDialogTimer(); // a second notice starts the 5 seconds anew
    clock.Advance(5.0);
    frame.Update();
    // Five seconds have passed since the second restart, not eight since the first; an elapsed
    // time of exactly 5.0 s does not yet hide the dialog.
    EXPECT_EQ(0, hides()); // exactly 5.0 s still shows it
    clock.Advance(0.01);
    frame.Update();
    EXPECT_EQ(1, hides());
    clock.Advance(60.0);
    frame.Update();
    // Once the dialog is hidden the timer rests at 0, so later frames never hide it again.
    EXPECT_EQ(1, hides()); // hidden once; the timer stopped at 0
}

// Drops the HUD's plain "update" calls, leaving only the end-turn button sends in the order they
// were made.
std::vector<std::string> EndTurnSends(const RecordingMatchHud& hud)
{
    std::vector<std::string> sends;
    for (const std::string& call : hud.calls)
    {
        if (call != "update")
            sends.push_back(call);
    }
    return sends;
}

TEST_F(WorldViewFrameTest, EndTurnButtonFollowsTheCurrentPlayerFromTheNextFrameOn)
{
    const std::string notSet = "_root.generalMenu.btnEndTurn.gotoAndStop(NotSet)";
    const std::string unavailable = "_root.generalMenu.btnEndTurn.gotoAndStop(Unavailable)";
    struct Case
    {
        const char* what;
        uint32_t player;
        uint32_t gameMode;
        bool computerPauses;
        bool idle;
        bool buttonEnabled;
        uint32_t subState;
        bool available;
    };
    // Only two rows are available: the local player who is idle, with the button on and sub-state
    // 0, and a computer player in game mode 0 with pauses on, even though that player is not idle.
    // Remote players, pauses off for the computer, a non-zero sub-state or a switched-off button
    // all make the button unavailable.
    const std::vector<Case> cases = {
        {"local, idle", 0, 0, false, true, true, 0, true},
        {"local, still playing an action", 0, 0, true, false, true, 0, false},
        {"local, button switched off", 0, 0, true, true, false, 0, false},
        {"local, during the intro", 0, 0, true, true, true, 5, false},
        {"remote", 1, 1, true, true, true, 0, false},
        {"computer, local match", 2, 0, true, false, true, 0, true},
        {"computer, without pauses", 2, 0, false, true, true, 0, false},
        {"computer, online match", 2, 1, true, true, true, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MatchView view(2, 2);
        view.match.SetCurrentPlayer(c.player);
        view.context.gameMode = c.gameMode;
        view.context.computerPauses = c.computerPauses;
        view.sequencers.currentPlayerIdle = c.idle;
        view.match.SetEndTurnButtonEnabled(c.buttonEnabled);
        view.context.subState = c.subState;
        WorldViewFrame frame(view.context, view.scene, view.hud, view.sequencers, 0.0f, 0.0f);
        // Three frames are enough to show both the frame that changes state and the steady frames
        // after it.
        for (int i = 0; i < 3; ++i)
            frame.Update();
        // Unavailable goes out at once (the first frame starts from false);
        // available one frame later.
        const std::string label = c.available ? notSet : unavailable;
        // Availability starts as false. An unavailable case therefore sends "Unavailable" on all
        // three frames; an available case changes state on frame 1, which sends nothing, and then
        // sends "NotSet" on frames 2 and 3.
        const Lines expected = c.available ? Lines{label, label} : Lines{label, label, label};
        EXPECT_EQ(expected, EndTurnSends(view.hud));
        EXPECT_EQ(c.available, frame.GetLastEndTurnAvailability());
    }

    // The local player's actions end: nothing in the changing frame, then
    // "NotSet" every frame.
    m_view.sequencers.currentPlayerIdle = false;
    // The first fixture frame is not idle, which matches the starting false, so "Unavailable" is
    // sent at once.
    m_frame.Update();
    m_view.sequencers.currentPlayerIdle = true;
    // The first idle frame only records the change; the two frames after it send "NotSet".
    for (int i = 0; i < 3; ++i)
        m_frame.Update();
    EXPECT_EQ((Lines{unavailable, notSet, notSet}), EndTurnSends(m_view.hud));
}

class PlayerViewTileTest : public ::testing::Test
{
protected:
    // The tile indices of the visuals made for every tile of player 0.
    void AddVisualsOfPlayer()
    {
        // Adds a visual for every owned tile, whoever owns it, in board index order.
        const MapGrid& grid = *m_view.match.GetMapGrid();
        for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
        {
            if (grid.TileByIndex(i)->IsOwned())
                m_view.scene.AddVisual(*grid.TileByIndex(i));
        }
    }

    int64_t Chosen()
    {
        // Maps the chosen visual back to its tile index, so results can be compared with `Index`.
        return m_view.scene.TileOf(FindPlayerViewTile(*m_view.match.GetMapGrid(), 0, m_view.scene).Get());
    }

    uint32_t Index(uint32_t column, uint32_t row) { return m_view.TileAt(column, row).GetIndex(); }

    // A 9×5 board leaves room for separate regions in different columns and rows.
    MatchView m_view{9, 5};
};

TEST_F(PlayerViewTileTest, LargestRegionWinsWhateverTheBoxes)
{
    m_view.Own(0, {{0, 0}, {0, 1}, {0, 2}});                 // 3 tiles
    m_view.Own(0, {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}); // 5 tiles
    AddVisualsOfPlayer();
    // The moved box enlarges only the 3-tile region, yet the 5-tile region still wins, so tile
    // count is compared before any box size.
    m_view.scene.movedTiles[Index(0, 0)] = Vector3{-500.0f, 0.0f, -500.0f}; // a huge box for the small one
    // Rows 0 to 4 of column 4 have row 2 as their centre.
    EXPECT_EQ(Index(4, 2), Chosen());                                       // the centre of the column
}

TEST_F(PlayerViewTileTest, OfRegionsOfEqualSizeTheLargerGroundAreaWinsThenTheFirstListed)
{
    m_view.Own(0, {{0, 0}, {0, 1}}); // listed last (lower tile indices)
    m_view.Own(0, {{3, 3}, {4, 3}}); // listed first
    AddVisualsOfPlayer();
    const std::set<int64_t> first = {Index(3, 3), Index(4, 3)};
    const std::set<int64_t> last = {Index(0, 0), Index(0, 1)};
    // With equal tile counts and equal ground areas, the region listed first wins.
    EXPECT_EQ(1u, first.count(Chosen())); // equal areas of 200

    // A z offset of 30 gives the lower-index region a larger ground area, and that decides the
    // choice before list order does.
    m_view.scene.movedTiles[Index(0, 1)] = Vector3{0.0f, 0.0f, 30.0f}; // taller, larger area
    EXPECT_EQ(1u, last.count(Chosen()));

    m_view.scene.movedTiles[Index(0, 1)] = Vector3{0.0f, 100.0f, 10.0f}; // only y differs: no effect
    // The first-listed region wins again, so this offset gives no larger ground area.
    EXPECT_EQ(1u, first.count(Chosen()));
}

TEST_F(PlayerViewTileTest, PlayerWithoutTilesGetsNothing)
{
    m_view.Own(1, {{0, 0}});
    AddVisualsOfPlayer();
    // A player who owns no tile gets an empty result, even though another player's tile has a
    // visual.
    EXPECT_FALSE(FindPlayerViewTile(*m_view.match.GetMapGrid(), 0, m_view.scene));
}

// Kinds 1 to 7 each log their own highlights, while 0, 8 and -1 produce nothing. The "range 5" in
// the build lines is the selected tile, and kind 7 asks for a ring of 2 around the move source
// tile 2.
TEST(RangeHighlightsTest, EachRangeKindShowsItsHighlights)
{
    struct Case
    {
        int32_t kind;
        Lines log;
        Lines ranges;
    };
    // Range set: tiles 4, 0 and 7 (which has no visual); selected tile 5;
    // player 0's move source is tile 2.
    const std::vector<Case> cases = {
        {1, {"mark targets out of range"}, {"targets for set of 0"}},
        {2, {"mark targets out of range"}, {"targets for set of 0"}},
        {3, {"tile 4 cannon build range 5", "tile 0 cannon build range 5"}, {}},
        {4, {"tile 4 harvester build range 5", "tile 0 harvester build range 5"}, {}},
        {5, {"tile 4 self destruct damage", "tile 0 self destruct damage"}, {}},
        {6, {"tile 4 cannon range unavailable", "tile 0 cannon range unavailable"}, {}},
        {7,
         {"mark targets out of range", "tile 4 shell damage", "tile 0 shell damage"},
         {"targets outside ring of 2 for 0"}},
        {0, {}, {}},
        {8, {}, {}},
        {-1, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        MatchView view(3, 3);
        FakeMatchRanges ranges;
        // The log follows this set order (4 before 0), and tile 7 logs nothing because it has no
        // visual.
        ranges.rangeSet = {4, 0, 7};
        view.scene.AddVisual(*view.match.GetMapGrid()->TileByIndex(4));
        view.scene.AddVisual(*view.match.GetMapGrid()->TileByIndex(0));
        view.match.GetPlayer(0)->SetMoveSource(view.match.GetMapGrid()->TileByIndex(2));
        ShowRangeHighlights(view.match, ranges, view.scene, 5, c.kind, 0);
        EXPECT_EQ(c.log, view.log);
        EXPECT_EQ(c.ranges, ranges.calls);
    }
}

TEST(RangeHighlightsTest, MissingMoveSourceOrTargetShowsWhatItSafelyCan)
{
    MatchView view(3, 3);
    FakeMatchRanges ranges;
    ranges.rangeSet = {4};
    view.scene.AddVisual(*view.match.GetMapGrid()->TileByIndex(4));

    // Without a move source the ring request is skipped, but the shell damage on the range set is
    // still shown.
    ShowRangeHighlights(view.match, ranges, view.scene, 5, 7, 0); // no move source: no ring
    EXPECT_EQ(Lines{"tile 4 shell damage"}, view.log);
    EXPECT_TRUE(ranges.calls.empty());

    view.log.clear();
    // On a 3×3 board the tile indices run 0 to 8, so target 9 is off the board and nothing is
    // logged.
    ShowRangeHighlights(view.match, ranges, view.scene, 9, 3, 0); // target off the board
    // Seat 3 does not exist in a three-player match, so this call adds nothing to the log either.
    ShowRangeHighlights(view.match, ranges, view.scene, 5, 7, 3); // no such player
    EXPECT_EQ(Lines{"tile 4 shell damage"}, view.log);
}
} // namespace
