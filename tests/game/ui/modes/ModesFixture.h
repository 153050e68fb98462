/*
 * Drives the real interface mode table of a local player's turn with a scripted view and fake
 * input, and records what the modes ask of the view, listener, context and sequencers. Tests point
 * at a tile with Point or PointNowhere, press or click, then run Frame, which updates the table,
 * drops the frame's input and plays the submitted commands through ApplySelection. Play and Take
 * each keep their own cursor into the same recorded command list, so playing a command never hides
 * it from Take. PlayingSequencers marks the current player busy on every AddEvent, and Play marks
 * it idle again.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/OwnerPtr.h"
#include "Core/StringId.h"
#include "fakes/FakeInputController.h"
#include "fakes/FakeMatchApplication.h"
#include "fakes/MatchTestContext.h"
#include "fakes/RecordingMatchAudio.h"
#include "fakes/RecordingMatchHud.h"
#include "game/match/RuleContent.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/GameEventType.h"
#include "game/match/events/RangeInfoEvent.h"
#include "game/match/events/SelectCannonEvent.h"
#include "game/match/events/SelectFireTargetEvent.h"
#include "game/match/events/SelectMoveTargetEvent.h"
#include "game/match/events/SelectUnitsEvent.h"
#include "game/match/events/ShellBuildCountEvent.h"
#include "game/match/events/SoldierBuildCountEvent.h"
#include "game/match/events/SoldierCountEvent.h"
#include "game/match/events/TileFocusEvent.h"
#include "game/match/rules/GameRules.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullProgressReader.h"
#include "game/ui/HudFixture.h"
#include "game/ui/modes/GameInterfaceModeTable.h"
#include "game/ui/modes/ModeStateFactory.h"
#include "game/ui/modes/ModeView.h"

// A view whose pick the test sets; it counts what the modes asked of it.
class ScriptedModeView final : public ModeView
{
public:
    // Writes the tile only for a tile pick; other results leave tile as the caller passed it.
    int32_t PickAtScreenPoint(float, float, TilePosition& tile) override
    {
        if (result == kPickTile)
            tile = position;
        return result;
    }
    void UpdateCameraControl(uint32_t mask) override { cameraMasks.push_back(mask); }
    bool IsFpsVisible() const override { return fps; }
    void SetFpsVisible(bool visible) override { fps = visible; }
    void ExplodeBirdsAtCursor() override { ++birds; }
    void ShowBuildHighlight(const Tile&, int32_t modeId) override { highlighted.push_back(modeId); }
    void ClearHighlights(const Tile&) override { ++cleared; }
    void SetHighlightLock(const Tile&, bool locked) override { locks.push_back(locked); }

    // The test sets result and position before a frame; they stay in force until changed, so one
    // Point covers several frames.
    int32_t result = kPickNothing;
    TilePosition position;
    std::vector<uint32_t> cameraMasks;
    bool fps = false;
    int birds = 0;
    std::vector<int32_t> highlighted;
    int cleared = 0;
    std::vector<bool> locks;
};

// The listener callbacks the modes make, as lines.
class ModeListener final : public GameEventListener
{
public:
    std::vector<std::string> calls;
    void OnTileHeightChecked(uint32_t tile) override { calls.push_back("height " + std::to_string(tile)); }
    void OnEndTurnPressed() override { calls.push_back("end turn pressed"); }
    void OnHudButton(const String& name) override { calls.push_back(std::string("button ") + name.CStr()); }
};

// Every command added keeps the current player busy until the test plays it.
class PlayingSequencers final : public RecordingActionSequencers
{
public:
    // Each added command keeps the player busy until Play runs, so a mode that waits for an idle
    // player waits for the test.
    int32_t AddEvent(uint32_t playerIndex, const SharedPtr<GameEvent>& event, bool send) override
    {
        currentPlayerIdle = false;
        return RecordingActionSequencers::AddEvent(playerIndex, event, send);
    }
};

// The match context of the modes: the real table, the application's menu
// and what the context is asked.
class ModesContext final : public MatchTestContext
{
public:
    PlayingSequencers playing;
    InterfaceModeTable* table = nullptr;
    // Points at playing by default; a fixture may swap in a real sequencer set, which then
    // bypasses the recording.
    ActionSequencerSet* sequencerSet = &playing;
    FakeMatchApplication app;
    int pauseChecks = 0;
    std::vector<bool> computerPauses;
    WorldView* worldView = nullptr;

    ActionSequencerSet* GetSequencers() override { return sequencerSet; }
    InterfaceModeTable* GetInterfaceModes() override { return table; }
    MatchApplication* GetApp() override { return &app; }
    // Counts the calls and never reports a pause, so tests can see when the modes poll for pause
    // without the match pausing.
    bool CheckPauseInput() override
    {
        ++pauseChecks;
        return false;
    }
    void SetComputerPauses(bool pauses) override { computerPauses.push_back(pauses); }
    // Gives the last value set, and false before any call.
    bool GetComputerPauses() const override { return !computerPauses.empty() && computerPauses.back(); }
    WorldView* GetWorldView() override { return worldView; }
};

// What the selection, focus, range and count actions leave on the match,
// applied at once (the tests' presentation of those commands).
inline void ApplySelection(MatchFacade& match, const GameEvent& event)
{
    // Always acts on the current player's selection, whichever player the command names.
    Player& player = *match.GetPlayer(match.GetCurrentPlayer());
    MapGrid& grid = *match.GetMapGrid();
    const auto tile = [&grid](int32_t index) { return grid.TileByIndex(static_cast<uint32_t>(index)); };
    switch (event.GetEventType())
    {
    case kEventTileFocus:
    {
        const auto& focus = static_cast<const TileFocusEvent&>(event);
        if (focus.GetTileFocusType() == Player::kFocusCleared)
            player.SetFocusTile(nullptr, Player::kFocusCleared);
        else
            player.SetFocusTile(tile(focus.GetTileId()), focus.GetTileFocusType());
        break;
    }
    case kEventSelectUnits:
        player.SetMoveSource(tile(static_cast<const SelectUnitsEvent&>(event).GetSourceTileId()));
        // Selecting walkers computes the range from the new source with range type 1, and a cannon
        // uses type 2; these need the source tile to exist, since GetMoveSource is dereferenced.
        match.ComputeRangeSet(player.GetMoveSource()->GetIndex(), 1);
        break;
    case kEventSelectCannon:
        player.SetMoveSource(tile(static_cast<const SelectCannonEvent&>(event).GetSourceTileId()));
        match.ComputeRangeSet(player.GetMoveSource()->GetIndex(), 2);
        break;
    case kEventSelectMoveTarget:
    {
        const auto& target = static_cast<const SelectMoveTargetEvent&>(event);
        // Clearing the target rather than keeping the old one when the event selects none.
        player.SetMoveTarget(target.SelectTarget() ? tile(target.GetTargetTileId()) : nullptr);
        break;
    }
    case kEventSelectFireTarget:
    {
        const auto& target = static_cast<const SelectFireTargetEvent&>(event);
        player.SetMoveTarget(target.SelectTarget() ? tile(target.GetTargetTileId()) : nullptr);
        break;
    }
    // Both deselections clear source and target together, so a later target never refers to a
    // dropped source.
    case kEventDeselectUnits:
    case kEventDeselectCannon:
        player.SetMoveSource(nullptr);
        player.SetMoveTarget(nullptr);
        break;
    case kEventRangeInfo:
    {
        const auto& range = static_cast<const RangeInfoEvent&>(event);
        // Uses the tile and type the event carries, unlike the selections above, which pick the
        // type themselves.
        match.ComputeRangeSet(static_cast<uint32_t>(range.GetTileId()),
                              static_cast<uint32_t>(range.GetRangeInfoType()));
        break;
    }
    // Cancelling only clears the range set; the selection stays.
    case kEventCancelActions:
        match.ClearRangeSet();
        break;
    case kEventSoldierCount:
        player.SetMoveCount(
            static_cast<uint32_t>(static_cast<const SoldierCountEvent&>(event).GetNumSoldiersToMove()));
        break;
    case kEventSoldierBuildCount:
        player.SetSoldiersToBuildClamped(
            static_cast<uint32_t>(static_cast<const SoldierBuildCountEvent&>(event).GetNumSoldiersToBuild()));
        break;
    case kEventShellBuildCount:
        player.SetShellsToBuildClamped(
            static_cast<uint32_t>(static_cast<const ShellBuildCountEvent&>(event).GetNumShellsToBuild()));
        break;
    default:
        break;
    }
}

// The real mode table of a local player's turn over the HUD on a recording
// movie, a scripted view, a fake input controller and recording sequencers.
//
// The board is MatchRulesFixture's (5 x 4, index = column x 4 + row): player
// 0 (here) owns 1, 5, 9 and 13, player 1 owns 2, 3 and 17; 8 and 11 are
// gone; 6, 7, 14, 15, 19 have one layer, the rest two. Here player 0 has 999
// credits, 15 walkers on 5, an active barracks on 9 (30 walkers may be built
// there this turn) and an active cannon with 3 shells on 13, whose ring
// reaches 2 to 3 steps.
class ModesFixture : public ::testing::Test
{
public:
    // Both helpers dereference without checks: the index must name an existing tile or player.
    Tile& T(uint32_t index) { return *match->GetMapGrid()->TileByIndex(index); }
    Player& P(uint32_t index) { return *match->GetPlayer(index); }

protected:
    // The content overrides are staged before Load so the rules see them: a cannon ring of 2 to 3
    // steps, at most 40 walkers a tile and 30 built by a barracks in one turn.
    void SetUp() override
    {
        content.AddPlayableContent();
        SetInt(content.Staged("cannon", "CannonProperties"), "minimum_range", 2);
        SetInt(content.Staged("cannon", "CannonProperties"), "maximum_range", 3);
        SetInt(content.Staged("tile", "TileProperties"), "maximum_soldiers", 40);
        SetInt(content.Staged("barrack", "BarrackProperties"), "maximum_soldiers_in_turn", 30);
        // An ASSERT here returns from SetUp, so a failed load or rule check stops before the match
        // is built.
        ASSERT_EQ(content.Load(), ReadResult::Ok);
        String failure;
        ASSERT_TRUE(TryLoadGameRules(content.Group(), failure)) << failure.CStr();

        // The match is built against this fixture's context, audio and progress reader, and the
        // context points back at it and at the listener.
        match = MakeOwned<MatchFacade>(&context, 2, audio, progress);
        context.match = match.Get();
        context.listener = &listener;
        // Player 0 is local and gets true for both flags, player 1 is a computer with false; each
        // has its own index as the last argument.
        for (uint32_t i = 0; i < 2; ++i)
            match->AddPlayer(i, WString(u"p"), static_cast<int32_t>(i),
                             i == 0 ? kPlayerLocal : kPlayerComputer, i == 0, i == 0,
                             static_cast<int32_t>(i));
        // The board must exist before the walkers, barracks and cannon below are put on its tiles.
        BuildBoard();
        P(0).SetCredits(999);
        T(5).SetActiveSoldiers(15);
        T(5).SetTotalSoldiers(15);
        T(9).AddBarrack();
        T(9).SetBarrackActive(true);
        T(13).AddCannon();
        T(13).SetCannonActive(true);
        T(13).SetTotalShells(3);
        T(13).SetActiveShells(3);

        // The HUD is told its source is ready and given a scene before the match and Init use it.
        hudSource.ready = true;
        hud.SetScene(&scene);
        match->SetHud(&hud);
        hud.Init(context);

        // The services are filled before the factory that copies them is made, and the new table
        // is in the context before any mode runs.
        services = ModeServices{&view, &input, &audio, &hud};
        ModeStateFactory factory(services);
        table = MakeOwned<GameInterfaceModeTable>(context, factory);
        context.table = table.Get();
        // The table starts in the waiting mode; tests leave it through Enter or a RequestMode.
        table->SetMode(InterfaceModeTable::kWaitingMode);
    }

    void TearDown() override
    {
        // The table is destroyed before the match it was made against.
        table.Reset();
        match.Reset();
    }

    void BuildBoard()
    {
        // Tile names count from 1: index 0 is tile_001 and index 19 tile_020.
        auto grid = MakeOwned<MapGrid>(5, 4, nullptr);
        for (uint32_t i = 0; i < 20; ++i)
        {
            Tile* tile = grid->TileByIndex(i);
            char name[16];
            std::snprintf(name, sizeof name, "tile_%03u", i + 1);
            tile->SetName(String(name));
            tile->SetState(kTileStatePresent);
            tile->SetLayers(2);
        }
        // Layer counts and removals are set after every tile is made present with two layers, so
        // these lists override that default.
        for (uint32_t i : {6u, 7u, 14u, 15u, 19u})
            grid->TileByIndex(i)->SetLayers(1);
        for (uint32_t i : {8u, 11u})
            grid->TileByIndex(i)->Remove();
        for (uint32_t i : {1u, 5u, 9u, 13u})
            grid->TileByIndex(i)->SetOwner(0);
        for (uint32_t i : {2u, 3u, 17u})
            grid->TileByIndex(i)->SetOwner(1);
        // The grid is moved into the match, which owns it from here on.
        match->SetMapGrid(static_cast<OwnerPtr<MapGrid>&&>(grid));
    }

    // Enters table entry index at once and plays what leaving the old one
    // submitted.
    void Enter(uint32_t index)
    {
        // ForceMode switches at once, without the frames a requested switch takes.
        table->ForceMode(index);
        Play();
    }

    void Point(uint32_t tileIndex)
    {
        // The index is split as column = index / 4 and row = index % 4: tile 13 becomes column 3,
        // row 1.
        view.result = kPickTile;
        view.position = TilePosition{tileIndex / 4, tileIndex % 4};
    }
    void PointNowhere() { view.result = kPickNothing; }
    // A click is a release of the left button, not a press.
    void Click() { input.released.insert(InputAction::MouseLeft); }
    void Press(uint32_t action) { input.pressed.insert(action); }

    // One frame of the table; this frame's inputs are then let go and the
    // commands it submitted are played.
    void Frame()
    {
        FrameWithoutPlaying();
        Play();
    }
    void FrameWithoutPlaying()
    {
        // Input is cleared after the update, so a press or click lasts exactly one frame; the
        // wheel is reset too.
        table->Update();
        input.pressed.clear();
        input.released.clear();
        input.wheel = 0.0f;
    }
    // Plays every command not yet played: the current player is idle again.
    void Play()
    {
        // played survives between calls, so each command is applied once, in the order it was
        // added.
        for (; played < context.playing.added.size(); ++played)
            ApplySelection(*match, *context.playing.added[played].event);
        context.playing.currentPlayerIdle = true;
    }

    // The types of the commands submitted since the last Take.
    std::vector<int32_t> Take()
    {
        std::vector<int32_t> types;
        // taken moves apart from played, so Take still sees commands that Play has applied.
        for (; taken < context.playing.added.size(); ++taken)
            types.push_back(context.playing.added[taken].event->GetEventType());
        return types;
    }
    // The last command submitted of type, as T (null when none).
    template <class T> const T* Last() const
    {
        // Searches from the newest command backwards, so the latest of that type wins.
        for (auto it = context.playing.added.rbegin(); it != context.playing.added.rend(); ++it)
            if (it->event->GetEventType() == T::kType)
                return static_cast<const T*>(it->event.Get());
        return nullptr;
    }

    // The 1D sounds played, by name.
    std::vector<uint64_t> TakeSounds()
    {
        std::vector<uint64_t> names;
        // Like Take, keeps its own cursor into the recorded sounds.
        for (; soundsTaken < audio.played.size(); ++soundsTaken)
            names.push_back(audio.played[soundsTaken].name);
        return names;
    }
    static uint64_t Sound(const char* name) { return StringId(name).GetValue(); }
    std::vector<std::string> TakeMenuSounds()
    {
        std::vector<std::string> sounds;
        // Swapping leaves the menu's record empty, so each call returns only the sounds since the
        // last one.
        sounds.swap(context.app.menu.calls);
        return sounds;
    }

    RuleContent content;
    ModesContext context;
    ModeListener listener;
    RecordingMatchAudio audio;
    NullProgressReader progress;
    RecordingHudViewSource hudSource;
    GridHudScene scene;
    // Built from hudSource, which is declared above it and so is constructed first.
    Hud hud{hudSource};
    ScriptedModeView view;
    FakeInputController input;
    ModeServices services;
    OwnerPtr<MatchFacade> match;
    OwnerPtr<GameInterfaceModeTable> table;
    size_t played = 0;
    size_t taken = 0;
    size_t soundsTaken = 0;
};
