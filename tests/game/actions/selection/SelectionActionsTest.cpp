#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Core/OwnerPtr.h"
#include "fakes/FakeClock.h"
#include "fakes/MatchTestContext.h"
#include "fakes/RecordingActionAudio.h"
#include "fakes/RecordingActionHud.h"
#include "fakes/RecordingMatchAudio.h"
#include "fakes/RecordingMatchHud.h"
#include "fakes/RecordingWorldView.h"
#include "game/actions/GameActionFactory.h"
#include "game/actions/sequencing/GameActionSequencerSet.h"
#include "game/actions/services/ActionServices.h"
#include "game/match/RuleContent.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/DebugMenuNextEvent.h"
#include "game/match/events/DebugMenuPreviousEvent.h"
#include "game/match/events/DeselectCannonEvent.h"
#include "game/match/events/DeselectUnitsEvent.h"
#include "game/match/events/SelectCannonEvent.h"
#include "game/match/events/SelectFireTargetEvent.h"
#include "game/match/events/SelectMoveTargetEvent.h"
#include "game/match/events/SelectTargetEvent.h"
#include "game/match/events/SelectUnitsEvent.h"
#include "game/match/events/SoldierCountEvent.h"
#include "game/match/rules/GameRules.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullProgressReader.h"
#include "tests/fakes/NullMatchMessageSender.h"

namespace
{
class SelectionContext : public MatchTestContext
{
public:
    OwnerPtr<GameActionSequencerSet> set;
    RecordingWorldView view;

    ActionSequencerSet* GetSequencers() override { return set.Get(); }
    WorldView* GetWorldView() override { return &view; }
};

// Player 0 (local) and player 1 on a row of seven tiles:
//   0 player 0's, 4 active soldiers (the move source of the tests)
//   1 neutral     2 player 1's, 5 soldiers   3 player 1's, 4 soldiers
//   4 player 1's, 2 soldiers   5 player 0's, 1 soldier   6 neutral
// Tile 1 is next to the source; the others are reached by taxi.
class SelectionActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        content.AddPlayableContent();
        ASSERT_EQ(content.Load(), ReadResult::Ok);
        String failure;
        ASSERT_TRUE(TryLoadGameRules(content.Group(), failure)) << failure.CStr();
        services.hud = &hud;
        services.audio = &sounds;
        MakeMatch(kPlayerLocal);
    }

    void TearDown() override { context.set.Reset(); }

    void MakeMatch(PlayerKind first)
    {
        context.set.Reset();
        match = MakeOwned<MatchFacade>(&context, 2u, audio, progress);
        match->SetHud(&matchHud);
        context.match = match.Get();
        match->AddPlayer(0, WString(u"p"), 0, first, true, true, 0);
        match->AddPlayer(1, WString(u"q"), 1, kPlayerRemote, false, false, 1);
        const int32_t owners[] = {0, -1, 1, 1, 1, 0, -1};
        const uint32_t soldiers[] = {4, 0, 5, 4, 2, 1, 0};
        auto grid = MakeOwned<MapGrid>(7u, 1u, nullptr);
        for (uint32_t i = 0; i < 7; ++i)
        {
            Tile* tile = grid->TileByIndex(i);
            char name[16];
            std::snprintf(name, sizeof name, "tile_%03u", i + 1);
            tile->SetName(String(name));
            tile->SetState(kTileStatePresent);
            tile->SetLayers(2);
            if (owners[i] >= 0)
                tile->SetOwner(owners[i]);
            tile->SetTotalSoldiers(soldiers[i]);
            tile->SetActiveSoldiers(soldiers[i]);
        }
        match->SetMapGrid(static_cast<OwnerPtr<MapGrid>&&>(grid));
        P(0).SetTaxis(1);
        P(0).SetTaxisAvailable(1);
        context.set = MakeOwned<GameActionSequencerSet>(context, 2u, sender, factory);
    }

    void Queue(GameEvent* event) { context.set->AddEvent(0, SharedPtr<GameEvent>(event), false); }

    // Frames until player 0's queue is idle (at most 10); the frames it took.
    int Play()
    {
        int frames = 0;
        while (frames < 10 && !context.set->IsCurrentPlayerIdle())
        {
            clock.Advance(0.05);
            context.set->UpdateAll();
            ++frames;
        }
        return frames;
    }

    void ClearRecords()
    {
        hud.calls.clear();
        context.view.calls.clear();
        sounds.played.clear();
    }

    Tile& T(uint32_t index) { return *match->GetMapGrid()->TileByIndex(index); }
    Player& P(uint32_t index) { return *match->GetPlayer(index); }

    RuleContent content;
    FakeClock clock;
    SelectionContext context;
    RecordingMatchAudio audio;
    RecordingMatchHud matchHud;
    NullProgressReader progress;
    RecordingActionHud hud;
    RecordingActionAudio sounds;
    ActionServices services;
    GameActionFactory factory{services};
    NullMatchMessageSender sender;
    OwnerPtr<MatchFacade> match;
};

// Selecting a source sounds, makes it the move source and target, highlights
// it and shows its range through a child; the selection stays queued until
// the child has played, so an action queued behind it sees the range set.
TEST_F(SelectionActionsTest, SelectingASourceShowsItsRangeThroughItsChild)
{
    struct Case
    {
        bool cannon;
        const char* sound;
        const char* highlight;
        const char* range;
        uint32_t reached; // a tile in the range
    };
    for (const Case& test : {Case{false, "interface_unitmode_select", "highlight 0 7", "range 0 1 0", 1},
                             Case{true, "interface_cannonmode_select", "highlight 0 8", "range 0 2 0", 3}})
    {
        MakeMatch(kPlayerLocal);
        ClearRecords();
        if (test.cannon)
            Queue(new SelectCannonEvent(0, 0));
        else
            Queue(new SelectUnitsEvent(0, 0));
        Queue(new SelectMoveTargetEvent(0, static_cast<int32_t>(test.reached), true));
        Play();
        EXPECT_EQ(std::vector<StringId>{StringId(test.sound)}, sounds.played);
        EXPECT_EQ(&T(0), P(0).GetMoveSource());
        EXPECT_EQ((std::vector<std::string>{test.highlight, test.range}),
                  std::vector<std::string>(context.view.calls.begin(), context.view.calls.begin() + 2));
        EXPECT_TRUE(hud.Has("move visible 1")) << "the range set is there before the next selection plays";
        EXPECT_EQ(&T(test.reached), P(0).GetMoveTarget());
    }
}

// The move target's indicator by the tile chosen: its type, whether the HUD
// shows it, the focus arrow for a taxi-only move, and the amount buttons.
TEST_F(SelectionActionsTest, MoveTargetIndicatorFollowsTheTarget)
{
    struct Case
    {
        uint32_t target;
        uint32_t request;
        const char* type;    // the HUD's move type line
        bool visible;        // the HUD's move indicator
        bool arrow;          // focus arrow from the source
        const char* buttons; // "amount buttons <decrease> <increase>"
    };
    const Case cases[] = {
        {1, 1, "move type 0", true, false, "amount buttons 0 1"},  // neutral neighbour, 1 of 4 goes
        {2, 4, "move type 3", true, true, "amount buttons 1 0"},   // 5 defenders hold
        {3, 4, "move type 2", true, true, "amount buttons 1 0"},   // 4 against 4: both wiped out
        {4, 4, "move type 2", true, true, "amount buttons 1 0"},   // 4 beat 2
        {5, 2, "move type 1", true, true, "amount buttons 1 1"},   // onto his own tile
        {0, 4, "move type 1", false, false, "amount buttons 0 0"}, // the source itself
    };
    for (const Case& test : cases)
    {
        MakeMatch(kPlayerLocal);
        P(0).SetMoveRequest(test.request);
        Queue(new SelectUnitsEvent(0, 0));
        Play();
        ClearRecords();
        Queue(new SelectMoveTargetEvent(0, static_cast<int32_t>(test.target), true));
        Play();
        const std::string at = " target " + std::to_string(test.target);
        EXPECT_TRUE(hud.Has(test.type)) << at;
        EXPECT_TRUE(hud.Has(std::string("move visible ") + (test.visible ? "1" : "0"))) << at;
        EXPECT_TRUE(hud.Has(test.buttons)) << at;
        EXPECT_EQ(test.arrow, context.view.Has("focus 0 arrow 0 " + std::to_string(test.target))) << at;
        EXPECT_EQ(test.arrow, context.view.Has("focus 0 shown")) << at;
        EXPECT_TRUE(context.view.Has("highlight " + std::to_string(test.target) + " 7")) << at;
        EXPECT_EQ(&T(test.target), P(0).GetFocusTile()) << at;
    }

    // A player who is not a local person never sees the indicator.
    MakeMatch(kPlayerComputer);
    Queue(new SelectUnitsEvent(0, 0));
    Queue(new SelectMoveTargetEvent(0, 1, true));
    Play();
    EXPECT_TRUE(hud.Has("move visible 0"));
    EXPECT_FALSE(hud.Has("move visible 1"));
    EXPECT_FALSE(context.view.Has("range 0 1 0"));
}

// Selections and counts may arrive from a peer whose selection lacks parts:
// each acts only on what is set, and a tile index off the board changes
// nothing.
TEST_F(SelectionActionsTest, PeerSelectionsActOnlyOnTheSetParts)
{
    // No move source: the target is set but nothing can move and no arrow
    // shows.
    P(0).SetMoveRequest(3);
    Queue(new SelectMoveTargetEvent(0, 4, true));
    EXPECT_LE(Play(), 2);
    EXPECT_EQ(&T(4), P(0).GetMoveTarget());
    EXPECT_EQ(0u, P(0).GetMoveCount());
    EXPECT_TRUE(hud.Has("amount buttons 0 0"));
    EXPECT_FALSE(context.view.Has("focus 0 shown"));

    // A count with a target but no source clamps to 0 and selects again.
    ClearRecords();
    Queue(new SoldierCountEvent(0, 2, true, true));
    Play();
    EXPECT_EQ(0u, P(0).GetMoveCount());
    EXPECT_TRUE(hud.Has("move tile 4"));

    // Deselecting without a source shows no soldier figures or walker, and
    // resets the selection.
    ClearRecords();
    Queue(new DeselectUnitsEvent(0, true));
    Play();
    EXPECT_EQ((std::vector<std::string>{"clear move tile", "move visible 0", "move units 0"}), hud.calls);
    EXPECT_EQ((std::vector<std::string>{"focus 0 hidden", "clear highlights"}), context.view.calls);
    EXPECT_EQ(std::vector<StringId>{StringId("interface_unitmode_deselect")}, sounds.played);
    EXPECT_FALSE(P(0).HasMoveTarget());
    EXPECT_EQ(1u, P(0).GetMoveRequest());

    // Tiles and players that do not exist.
    ClearRecords();
    P(0).SetMoveSource(&T(0));
    P(0).SetMoveTarget(&T(1));
    Queue(new SelectMoveTargetEvent(0, 99, true));
    Queue(new SelectFireTargetEvent(0, -1, true));
    Queue(new SelectTargetEvent(0, 7, true));
    Queue(new SelectUnitsEvent(0, 1000));
    Queue(new SelectUnitsEvent(5, 1));
    Queue(new DeselectUnitsEvent(-2, false));
    EXPECT_LE(Play(), 3);
    EXPECT_EQ(&T(0), P(0).GetMoveSource());
    EXPECT_EQ(&T(1), P(0).GetMoveTarget());
    EXPECT_TRUE(hud.calls.empty());
    EXPECT_TRUE(context.view.calls.empty());
    EXPECT_TRUE(sounds.played.empty());
}

// Deselecting the cannon clears the focus and both selected tiles, each of
// which is locked and shows its highlight again; a fire target is focused,
// marked and dropped again; the developer menu's steps only finish.
TEST_F(SelectionActionsTest, CannonTargetComesAndGoes)
{
    Queue(new SelectCannonEvent(0, 0));
    Queue(new SelectFireTargetEvent(0, 3, true));
    Play();
    EXPECT_EQ(&T(3), P(0).GetMoveTarget());
    EXPECT_EQ(&T(3), P(0).GetFocusTile());
    EXPECT_TRUE(context.view.Has("focus 0 place 2"));
    EXPECT_TRUE(context.view.Has("highlight 3 8"));

    ClearRecords();
    Queue(new DebugMenuNextEvent());
    Queue(new DebugMenuPreviousEvent());
    Queue(new DeselectCannonEvent(0));
    Play();
    EXPECT_FALSE(P(0).HasMoveSource());
    EXPECT_FALSE(P(0).HasMoveTarget());
    EXPECT_FALSE(P(0).HasFocusTile());
    EXPECT_EQ((std::vector<std::string>{"lock 0 1", "refresh 0", "lock 3 1", "refresh 3"}),
              context.view.calls);
    EXPECT_TRUE(context.set->IsCurrentPlayerIdle());

    // A target selection sets the move source, then drops it; the tile shows
    // its highlight afresh each time.
    ClearRecords();
    Queue(new SelectTargetEvent(0, 4, true));
    Play();
    EXPECT_EQ(&T(4), P(0).GetMoveSource());
    Queue(new SelectTargetEvent(0, 0, false));
    Play();
    EXPECT_FALSE(P(0).HasMoveSource());
    EXPECT_EQ((std::vector<std::string>{"refresh 4", "refresh 4"}), context.view.calls);
}
} // namespace
