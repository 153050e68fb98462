#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Core/OwnerPtr.h"
#include "Core/PausableTimer.h"
#include "Core/Timer.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeMatchApplication.h"
#include "fakes/MatchTestContext.h"
#include "fakes/RecordingActionAudio.h"
#include "fakes/RecordingActionHud.h"
#include "fakes/RecordingMatchAudio.h"
#include "fakes/RecordingMatchHud.h"
#include "game/actions/GameActionFactory.h"
#include "game/actions/board/BoardSteps.h"

#include "game/actions/board/FireShellAction.h"
#include "game/actions/sequencing/ActionSequencer.h"
#include "game/actions/sequencing/GameActionSequencerSet.h"
#include "game/actions/services/ActionServices.h"
#include "game/match/RuleContent.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/AutoHarvestAllEvent.h"
#include "game/match/events/BuildBarrackEvent.h"
#include "game/match/events/BuildCannonEvent.h"
#include "game/match/events/BuildHarvesterEvent.h"
#include "game/match/events/BuildShellEvent.h"
#include "game/match/events/BuildSoldierEvent.h"
#include "game/match/events/BuildTaxiEvent.h"
#include "game/match/events/CameraMoveEvent.h"
#include "game/match/events/EventMessage.h"
#include "game/match/events/EventRegistration.h"
#include "game/match/events/FireShellEvent.h"
#include "game/match/events/ManualHarvestEvent.h"
#include "game/match/events/MoveUnitsEvent.h"
#include "game/match/events/SequencedCollapseEvent.h"
#include "game/match/events/TileCrackEvent.h"
#include "game/match/events/TileDropEvent.h"
#include "game/match/play/MatchMessageReceiver.h"
#include "game/match/play/WorldView.h"
#include "game/match/rules/BarrackProperties.h"
#include "game/match/rules/CannonProperties.h"
#include "game/match/rules/GameRules.h"
#include "game/match/rules/HarvesterProperties.h"
#include "game/match/rules/SoldierProperties.h"
#include "game/match/rules/TaxiProperties.h"
#include "game/match/rules/TileProperties.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullProgressReader.h"
#include "tests/fakes/NullMatchMessageSender.h"

namespace
{
constexpr float kDegrees = 3.14159265f / 180.0f;

// The view as the board actions see it: animation, shell and taxi times set by
// the test, tile anchors on a plane, and a record of the turret's yaws and of
// the selection and highlight calls ("clear selection", "clear 5", "lock 5 0").
class BoardView : public WorldView
{
public:
    float animationLength = 0.0f;
    float shellFlight = 0.0f;
    Vector3 taxiLegs;
    std::map<uint32_t, Vector3> anchors;
    std::vector<float> yaws;
    std::vector<int32_t> animations;

    void SetupLevelScene(uint32_t, float) override {}
    Vector3 GetTileAnchorPosition(const Tile& tile) const override
    {
        const auto found = anchors.find(tile.GetIndex());
        return found != anchors.end() ? found->second : Vector3();
    }
    bool IsIntroCameraFinished() const override { return true; }
    void SkipIntro() override {}
    void Update() override {}
    void ShowMemberLeftNotice(uint64_t) override {}
    SharedPtr<GameEvent> MakeCameraMoveToPlayerEvent(uint32_t) override
    {
        return SharedPtr<GameEvent>(new CameraMoveEvent(Vector3(), Vector3()));
    }
    std::vector<Vector3> rig;
    void SetCameraRigPosition(const Vector3& position) override { rig.push_back(position); }
    void UpdateCameraControl(uint32_t) override {}
    void SetHudIndicator(uint32_t, uint32_t) override {}
    void ClearHudIndicator() override {}
    std::vector<std::string> highlights;
    void ClearSelection() override { highlights.push_back("clear selection"); }
    void ClearTileHighlights() override {}
    void ClearRangeHighlights() override {}
    void OnTurnStarted() override {}
    // How lowered tiles settled: "rewind 5 7", "rebuild 5", "texture 5".
    std::vector<std::string> settles;
    void RebuildTile(const Tile& tile) override
    {
        settles.push_back("rebuild " + std::to_string(tile.GetIndex()));
    }
    void RewindTileAnimation(const Tile& tile, int32_t type) override
    {
        settles.push_back("rewind " + std::to_string(tile.GetIndex()) + " " + std::to_string(type));
    }
    void ApplyTileLayerTexture(const Tile& tile) override
    {
        settles.push_back("texture " + std::to_string(tile.GetIndex()));
    }
    void UpdateWalkerModel(const Tile&) override {}
    void ShowBuildHighlight(const Tile&, uint32_t) override {}
    void SetHighlightLock(const Tile& tile, bool locked) override
    {
        highlights.push_back("lock " + std::to_string(tile.GetIndex()) + (locked ? " 1" : " 0"));
    }
    void ClearTileHighlight(const Tile& tile) override
    {
        highlights.push_back("clear " + std::to_string(tile.GetIndex()));
    }
    void RefreshBuildHighlight(const Tile&) override {}
    void ShowRange(uint32_t, int32_t, uint32_t) override {}
    void PlaceFocusIndicator(uint32_t, uint32_t, float) override {}
    void SetFocusIndicatorVisible(uint32_t, bool) override {}
    void ShowFocusArrow(uint32_t, const Tile&, const Tile&) override {}
    void SetFocusMoveLook(uint32_t, uint32_t) override {}
    void SetTileHeight(const Tile&, uint32_t, float) override {}

    std::vector<std::pair<uint32_t, StringId>> effects;
    float PlayTileAnimation(const Tile&, int32_t type) override
    {
        animations.push_back(type);
        return animationLength;
    }
    void SetTurretRotation(const Tile&, float yaw) override { yaws.push_back(yaw); }
    void PlayTileEffect(const Tile& tile, StringId effect, uint32_t) override
    {
        effects.push_back({tile.GetIndex(), effect});
    }
    // How often the effect played on the tile.
    size_t EffectCount(uint32_t tile, const char* effect) const
    {
        return static_cast<size_t>(
            std::count_if(effects.begin(), effects.end(),
                          [&](const auto& e) { return e.first == tile && e.second == StringId(effect); }));
    }
    float LaunchShell(const Tile&, const Tile&) override { return shellFlight; }
    Vector3 LaunchTaxi(const Tile&, const Tile&, uint32_t) override { return taxiLegs; }
    // Not 0: taxis fly as that handle, a flight the view has already let go
    // of (no landing is ever told).
    uint32_t lostFlight = 0;
    uint32_t StartTaxiFlight(const Tile&, const Tile&, uint32_t, const WeakPtr<TaxiFlightListener>&) override
    {
        return lostFlight;
    }
};

// The callbacks of the board actions, with the target's soldiers when a shell
// lands.
class BoardListener : public RecordingListener
{
public:
    std::vector<std::string> lines;
    std::function<uint32_t()> targetSoldiers;
    uint32_t soldiersAtLanding = 99;

    void OnShellFired(uint32_t, uint32_t) override { lines.push_back("fired"); }
    void OnShellLanded(uint32_t, uint32_t) override
    {
        lines.push_back("landed");
        if (targetSoldiers)
            soldiersAtLanding = targetSoldiers();
    }
    void OnUnitsMoveOrdered(uint32_t, uint32_t, bool) override { lines.push_back("move ordered"); }
    void OnUnitsMoved(uint32_t, uint32_t, bool) override { lines.push_back("moved"); }
    void OnManualHarvest(uint32_t) override { lines.push_back("manual harvest"); }
    void OnAutoHarvestStarted(uint32_t) override { lines.push_back("harvest started"); }
    void OnAutoHarvestFinished(uint32_t) override { lines.push_back("harvest finished"); }
    void OnArmoryBuilt(uint32_t) override { lines.push_back("barrack"); }
    void OnCannonBuilt(uint32_t) override { lines.push_back("cannon"); }
    void OnHarvesterBuilt(uint32_t) override { lines.push_back("harvester"); }
    void OnShellsBuilt(uint32_t) override { lines.push_back("shells"); }
};

// The walker trail's points, with the trail's start and stop as "start" and
// "stop" lines.
class TrailParticles : public ActionParticles
{
public:
    std::vector<Vector3> points;
    std::vector<std::string> calls;
    void StartVictoryEffects(uint32_t) override {}
    void StopVictoryEffects() override {}
    void StartWalkerTrail(const Vector3& position) override
    {
        calls.push_back("start");
        points.push_back(position);
    }
    void EmitWalkerTrail(const Vector3& position) override { points.push_back(position); }
    void StopWalkerTrail() override { calls.push_back("stop"); }
};

class BoardContext : public MatchTestContext
{
public:
    OwnerPtr<GameActionSequencerSet> set;
    BoardView view;
    FakeMatchApplication app;

    ActionSequencerSet* GetSequencers() override { return set.Get(); }
    MatchApplication* GetApp() override { return &app; }
    WorldView* GetWorldView() override { return &view; }
};

// A board of width x height present two-layer tiles, the players given (all
// with 999 credits), played by the real sequencers and the game's actions;
// player 0 has the turn.
class BoardActionsTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        content.AddPlayableContent();
        ASSERT_EQ(content.Load(), ReadResult::Ok);
        String failure;
        ASSERT_TRUE(TryLoadGameRules(content.Group(), failure)) << failure.CStr();
        SetShippedTimings();
        RegisterEventProperties();
        services.hud = &hud;
        services.particles = &particles;
        context.listener = &listener;
        context.gameClock = &gameClock;
    }

    void TearDown() override { context.set.Reset(); }

    // The build times, walk and cannon frames of the shipped rules.
    static void SetShippedTimings()
    {
        SetFloat(const_cast<BarrackProperties&>(*BarrackProperties::GetLoaded()), "time_for_build", 1.5f);
        auto& cannon = const_cast<CannonProperties&>(*CannonProperties::GetLoaded());
        SetFloat(cannon, "time_for_build", 2.0f);
        SetFloat(cannon, "time_for_build_shell", 1.0f);
        SetFloat(cannon, "turret_angle_delta", 180.0f);
        SetFloat(cannon, "turret_return_begin_frame", 60.0f);
        SetFloat(cannon, "barrel_aim_begin_frame", 5.0f);
        SetFloat(cannon, "barrel_aim_end_frame", 20.0f);
        SetFloat(cannon, "barrel_return_begin_frame", 45.0f);
        SetFloat(cannon, "barrel_return_end_frame", 60.0f);
        SetFloat(cannon, "fire_begin_frame", 25.0f);
        auto& harvester = const_cast<HarvesterProperties&>(*HarvesterProperties::GetLoaded());
        SetFloat(harvester, "time_for_build", 1.5f);
        SetFloat(harvester, "manual_harvest_drop_neighbours_wait_time", 0.5f);
        auto& soldier = const_cast<SoldierProperties&>(*SoldierProperties::GetLoaded());
        SetFloat(soldier, "time_for_build", 1.0f);
        SetFloat(soldier, "move_duration", 1.2f);
        SetFloat(soldier, "move_parabola_height", 12.0f);
        SetFloat(const_cast<TaxiProperties&>(*TaxiProperties::GetLoaded()), "time_for_build", 2.0f);
    }

    void MakeMatch(uint32_t width, uint32_t height, const std::vector<PlayerKind>& kinds)
    {
        const auto count = static_cast<uint32_t>(kinds.size());
        context.set.Reset();
        match = MakeOwned<MatchFacade>(&context, count, audio, progress);
        match->SetHud(&matchHud);
        context.match = match.Get();
        for (uint32_t i = 0; i < count; ++i)
        {
            Player* player = match->AddPlayer(i, WString(u"p"), static_cast<int32_t>(i), kinds[i],
                                              kinds[i] != kPlayerRemote, i == 0, static_cast<int32_t>(i));
            player->SetCredits(999);
            player->SetNetworkId(100 + i);
        }
        auto grid = MakeOwned<MapGrid>(width, height, nullptr);
        for (uint32_t i = 0; i < width * height; ++i)
        {
            Tile* tile = grid->TileByIndex(i);
            char name[16];
            std::snprintf(name, sizeof name, "tile_%03u", i + 1);
            tile->SetName(String(name));
            tile->SetState(kTileStatePresent);
            tile->SetLayers(2);
        }
        match->SetMapGrid(static_cast<OwnerPtr<MapGrid>&&>(grid));
        match->SetCurrentPlayer(0);
        context.set = MakeOwned<GameActionSequencerSet>(context, count, sender, factory);
    }

    void Queue(uint32_t player, GameEvent* event)
    {
        context.set->AddEvent(player, SharedPtr<GameEvent>(event), false);
    }

    void Frame(double seconds = 0.1)
    {
        clock.Advance(seconds);
        gameClock.Update();
        context.set->UpdateAll();
    }

    bool Idle() const
    {
        for (uint32_t i = 0; i < match->GetPlayerCount(); ++i)
            if (!context.set->GetSequencer(i)->GetEntries().IsEmpty())
                return false;
        return true;
    }

    // Frames until every queue is empty (bounded).
    int RunUntilIdle(double seconds = 0.1, int limit = 2000)
    {
        int frames = 0;
        do
        {
            Frame(seconds);
            ++frames;
        } while (!Idle() && frames < limit);
        return frames;
    }

    // Own a tile with soldiers (all active).
    Tile& Own(uint32_t index, uint32_t player, uint32_t soldiers)
    {
        Tile& tile = T(index);
        tile.SetOwner(static_cast<int32_t>(player));
        tile.SetTotalSoldiers(soldiers);
        tile.SetActiveSoldiers(soldiers);
        return tile;
    }

    // On a fresh 5 x 5 match, player 0 walks 2 of the 3 soldiers on tile 12
    // (anchored 4 high) to its neighbour, 20 units to the right at height 0;
    // player 1 holds tile 0.
    void QueueWalkOfTwoDownToTheRight()
    {
        MakeMatch(5, 5, {kPlayerLocal, kPlayerComputer});
        Tile& source = Own(12, 0, 3);
        Tile& target = *N(12, 1);
        Own(0, 1, 1);
        context.view.anchors[12] = Vector3(0.0f, 4.0f, 0.0f);
        context.view.anchors[target.GetIndex()] = Vector3(20.0f, 0.0f, 0.0f);
        P(0).SetMoveSource(&source);
        P(0).SetMoveTarget(&target);
        P(0).SetMoveCount(2);
        Queue(0, new MoveUnitsEvent(0, false));
    }

    // Player 0 orders 3 of the 5 soldiers on tile 24 by taxi to tile 0, a
    // player 1 tile standing by; the source.
    Tile& OrderTaxiMove(uint32_t taxis)
    {
        Tile& source = Own(24, 0, 5);
        Own(48, 1, 1);
        P(0).SetTaxis(taxis);
        P(0).SetTaxisAvailable(taxis);
        P(0).SetMoveSource(&source);
        P(0).SetMoveTarget(&T(0));
        P(0).SetMoveCount(3);
        return source;
    }

    void AddActiveCannon(Tile& tile, uint32_t shells)
    {
        tile.AddCannon();
        tile.SetCannonActive(true);
        tile.SetTotalShells(shells);
        tile.SetActiveShells(shells);
    }

    // Everything the board actions may change, as text.
    std::string Snapshot() const
    {
        std::string text;
        const MapGrid& grid = *match->GetMapGrid();
        for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
        {
            const Tile& tile = *grid.TileByIndex(i);
            char line[160];
            std::snprintf(line, sizeof line, "%u:s%d l%u o%d/%d a%u t%u b%d c%d h%d sh%u/%u d%d m%d\n", i,
                          static_cast<int>(tile.GetState()), tile.GetLayers(), tile.IsOwned() ? 1 : 0,
                          tile.GetOwner(), tile.GetActiveSoldiers(), tile.GetTotalSoldiers(),
                          tile.HasBarrack() ? 1 : 0, tile.HasCannon() ? 1 : 0, tile.HasHarvester() ? 1 : 0,
                          tile.HasCannon() ? tile.GetActiveShells() : 0u,
                          tile.HasCannon() ? tile.GetTotalShells() : 0u, tile.IsDestructible() ? 1 : 0,
                          tile.GetHarvestMark() ? 1 : 0);
            text += line;
        }
        for (uint32_t i = 0; i < match->GetPlayerCount(); ++i)
        {
            const Player& player = *match->GetPlayer(i);
            text += "p" + std::to_string(i) + " c" + std::to_string(player.GetCredits()) + " x" +
                    std::to_string(player.GetTaxis()) + "/" + std::to_string(player.GetTaxisAvailable()) +
                    "\n";
        }
        return text;
    }

    Tile& T(uint32_t index) { return *match->GetMapGrid()->TileByIndex(index); }
    Player& P(uint32_t index) { return *match->GetPlayer(index); }
    Tile* N(uint32_t index, uint32_t direction)
    {
        return match->GetMapGrid()->GetNeighbour(&T(index), direction);
    }

    RuleContent content;
    FakeClock clock;
    PausableTimer gameClock{CreateTimer()};
    BoardListener listener;
    BoardContext context;
    RecordingMatchAudio audio;
    RecordingMatchHud matchHud;
    NullProgressReader progress;
    RecordingActionHud hud;
    TrailParticles particles;
    ActionServices services;
    GameActionFactory factory{services};
    NullMatchMessageSender sender;
    OwnerPtr<MatchFacade> match;
};

// On a 7 x 7 board (column-major indices): the remote player 1 has the turn
// and holds tile 24 (the centre) with a barrack, a cannon with shells and four
// soldiers; player 0 holds tile 10. Each command comes as player 1's peer's
// message, passes the seat and key checks, and is then refused by its action
// against the board: logged, done at once, nothing changed.
TEST_F(BoardActionsTest, IllegalPeerCommandsAreSkippedLoggedAndChangeNothing)
{
    struct Case
    {
        const char* name;
        std::function<GameEvent*(BoardActionsTest&)> make;
    };
    const uint32_t home = 24;
    const Case cases[] = {
        {"soldiers over the count", [](BoardActionsTest&) { return new BuildSoldierEvent(1, 24, 9); }},
        {"negative shells", [](BoardActionsTest&) { return new BuildShellEvent(24, -1); }},
        {"unpaid taxi",
         [](BoardActionsTest& t)
         {
             t.P(1).SetCredits(30);
             return new BuildTaxiEvent(1);
         }},
        {"unpaid barrack elsewhere",
         [](BoardActionsTest& t)
         {
             t.P(1).SetCredits(5);
             t.Own(25, 1, 0);
             return new BuildBarrackEvent(1, 25);
         }},
        {"cannon on another's tile", [](BoardActionsTest&) { return new BuildCannonEvent(1, 10); }},
        {"harvester on another's tile", [](BoardActionsTest&) { return new BuildHarvesterEvent(1, 10); }},
        {"harvest of another's tile",
         [](BoardActionsTest& t)
         {
             t.T(10).AddHarvester();
             t.T(10).SetHarvesterActive(true);
             return new ManualHarvestEvent(10);
         }},
        {"move by taxi without one",
         [](BoardActionsTest& t)
         {
             t.P(1).SetMoveSource(&t.T(24));
             t.P(1).SetMoveTarget(&t.T(0));
             t.P(1).SetMoveCount(2);
             return new MoveUnitsEvent(1, true);
         }},
        {"walk out of range",
         [](BoardActionsTest& t)
         {
             t.P(1).SetMoveSource(&t.T(24));
             t.P(1).SetMoveTarget(&t.T(0));
             t.P(1).SetMoveCount(2);
             return new MoveUnitsEvent(1, false);
         }},
        {"walk with more than the active soldiers",
         [](BoardActionsTest& t)
         {
             t.P(1).SetMoveSource(&t.T(24));
             t.P(1).SetMoveTarget(t.N(24, 0));
             t.P(1).SetMoveCount(5);
             return new MoveUnitsEvent(1, false);
         }},
        {"negative move count",
         [](BoardActionsTest& t)
         {
             t.P(1).SetMoveSource(&t.T(24));
             t.P(1).SetMoveTarget(t.N(24, 0));
             t.P(1).SetMoveCount(static_cast<uint32_t>(-1));
             return new MoveUnitsEvent(1, false);
         }},
        {"shot inside the ring",
         [](BoardActionsTest& t) { return new FireShellEvent(1, 24, t.N(24, 0)->GetIndex()); }},
        {"shot at its own source", [](BoardActionsTest&) { return new FireShellEvent(1, 24, 24); }},
        {"shot at a gone tile",
         [](BoardActionsTest& t)
         {
             t.T(3).Remove();
             return new FireShellEvent(1, 24, 3);
         }},
        {"shot without a shell",
         [](BoardActionsTest& t)
         {
             t.T(24).SetActiveShells(0);
             return new FireShellEvent(1, 24, 3);
         }},
    };
    for (const Case& c : cases)
    {
        MakeMatch(7, 7, {kPlayerLocal, kPlayerRemote});
        match->SetCurrentPlayer(1);
        Tile& tile = Own(home, 1, 4);
        tile.AddBarrack();
        tile.SetBarrackActive(true);
        AddActiveCannon(tile, 2);
        Own(10, 0, 3);
        OwnerPtr<GameEvent> event(c.make(*this));
        const std::string before = Snapshot();

        ByteVector bytes;
        ASSERT_EQ(WriteEventMessage(1, *event, bytes), MatchMessageResult::Queued) << c.name;
        ByteReader reader(bytes);
        testing::internal::CaptureStderr();
        EXPECT_EQ(ReceiveMatchMessage(*match, *context.set, 101, 0, reader), MatchMessageResult::Queued)
            << c.name;
        const int frames = RunUntilIdle();
        const std::string log = testing::internal::GetCapturedStderr();

        EXPECT_EQ(Snapshot(), before) << c.name;
        EXPECT_NE(log.find("skipped"), std::string::npos) << c.name;
        // Builds wait for their build time first; everything else is refused at its start.
        EXPECT_LE(frames, 40) << c.name;
        EXPECT_TRUE(listener.lines.empty()) << c.name;
    }
}

// A tutorial's commands are not checked, yet no count wraps below zero: more
// soldiers leaving than the tile holds (only those there arrive), a shot from
// an empty cannon, a taxi move without a taxi; and a shot at its own source is
// refused in any mode.
TEST_F(BoardActionsTest, UncheckedCommandsNeverWrapACountBelowZero)
{
    MakeMatch(7, 7, {kPlayerLocal, kPlayerComputer});
    context.gameMode = kGameModeTutorial;
    Tile& source = Own(24, 0, 2);
    AddActiveCannon(source, 0);
    Own(48, 1, 2);
    P(0).SetMoveSource(&source);
    P(0).SetMoveTarget(&T(3));
    P(0).SetMoveCount(5);
    Queue(0, new MoveUnitsEvent(0, true));
    Queue(0, new FireShellEvent(0, 24, 10));
    testing::internal::CaptureStderr();
    Queue(0, new FireShellEvent(0, 24, 24));
    RunUntilIdle();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(source.GetActiveSoldiers(), 0u);
    EXPECT_EQ(source.GetTotalSoldiers(), 0u);
    EXPECT_EQ(source.GetActiveShells(), 0u);
    EXPECT_EQ(source.GetTotalShells(), 0u);
    EXPECT_EQ(P(0).GetTaxis(), 0);
    EXPECT_EQ(P(0).GetTaxisAvailable(), 0u);
    // Only the soldiers that were there arrive.
    EXPECT_EQ(T(3).GetTotalSoldiers(), 2u);
    EXPECT_NE(log.find("type 31"), std::string::npos);
    EXPECT_EQ(T(24).GetLayers(), 2u);
}

// A shot that brings a last-layer tile down shares its chain's sounds: the
// rumble starts at the impact and fades out once the shot is over, and the
// collapse plays its tile sound.
TEST_F(BoardActionsTest, AShotAtALastLayerRumblesUnderItsCollapse)
{
    MakeMatch(7, 7, {kPlayerLocal, kPlayerComputer});
    context.gameMode = kGameModeTutorial;
    AddActiveCannon(Own(24, 0, 2), 1);
    Own(48, 1, 2);
    T(10).SetLayers(1);
    RecordingActionAudio sounds;
    services.audio = &sounds;
    Queue(0, new FireShellEvent(0, 24, 10));
    for (int i = 0; i < 2000 && !Idle(); ++i)
        Frame();
    EXPECT_TRUE(Idle());
    context.set.Reset();
    services.audio = &services.nullAudio;
    EXPECT_EQ(T(10).GetState(), kTileStateGone);
    const std::vector<std::string>& log = sounds.tileSounds;
    const auto at = [&](const char* line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
    ASSERT_EQ(sounds.tileSoundSets, 1);
    EXPECT_EQ(log.front(), "1 init 0 world");
    EXPECT_LT(at("1 rumble"), at("1 tile 1"));
    EXPECT_LT(at("1 tile 1"), at("1 rumble stop"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "1 rumble stop"), 1);
    EXPECT_EQ(log.back(), "1 gone");
}

// Each build applies once its time has passed, charges its price once, and
// leaves what it adds unable to act this turn.
TEST_F(BoardActionsTest, BuildsApplyAfterTheirTimeAndChargeOnce)
{
    struct Case
    {
        const char* name;
        std::function<GameEvent*()> make;
        float buildTime;
        int32_t price;
        std::function<void(BoardActionsTest&)> check;
        // The effect shown on the tile built on, if any.
        uint32_t tile = 0;
        const char* effect = nullptr;
    };
    const Case cases[] = {
        {"barrack", [] { return new BuildBarrackEvent(0, 0); }, 1.5f, 10,
         [](BoardActionsTest& t)
         {
             EXPECT_TRUE(t.T(0).HasBarrack());
             EXPECT_FALSE(t.T(0).IsBarrackActive());
         },
         0, "Build_Barrack"},
        {"cannon", [] { return new BuildCannonEvent(0, 0); }, 2.0f, 25,
         [](BoardActionsTest& t)
         {
             EXPECT_TRUE(t.T(0).HasCannon());
             EXPECT_FALSE(t.T(0).IsCannonActive());
             EXPECT_TRUE(t.hud.Has("cannon info 0 1"));
         },
         0, "Build_Cannon"},
        {"harvester", [] { return new BuildHarvesterEvent(0, 0); }, 1.5f, 5,
         [](BoardActionsTest& t) { EXPECT_TRUE(t.T(0).HasHarvester()); }, 0, "Build_Harvester"},
        {"three shells", [] { return new BuildShellEvent(1, 3); }, 1.0f, 60,
         [](BoardActionsTest& t)
         {
             EXPECT_EQ(t.T(1).GetTotalShells(), 4u);
             EXPECT_EQ(t.T(1).GetActiveShells(), 1u);
             EXPECT_EQ(t.T(1).GetShellsBuiltThisTurn(), 3u);
         }},
        {"two soldiers", [] { return new BuildSoldierEvent(0, 1, 2); }, 1.0f, 4,
         [](BoardActionsTest& t)
         {
             EXPECT_EQ(t.T(1).GetTotalSoldiers(), 5u);
             EXPECT_EQ(t.T(1).GetActiveSoldiers(), 3u);
             EXPECT_EQ(t.T(1).GetSoldiersBuiltThisTurn(), 2u);
         },
         1, "Build_Walker"},
        {"taxi", [] { return new BuildTaxiEvent(0); }, 2.0f, 50,
         [](BoardActionsTest& t)
         {
             EXPECT_EQ(t.P(0).GetTaxis(), 1);
             EXPECT_EQ(t.P(0).GetTaxisBoughtThisTurn(), 1u);
         }},
    };
    for (const Case& c : cases)
    {
        MakeMatch(3, 3, {kPlayerLocal, kPlayerComputer});
        Own(0, 0, 0);
        Tile& works = Own(1, 0, 3);
        works.AddBarrack();
        works.SetBarrackActive(true);
        AddActiveCannon(works, 1);
        Queue(0, c.make());
        for (float t = 0.0f; t < c.buildTime - 0.25f; t += 0.1f)
            Frame();
        EXPECT_EQ(P(0).GetCredits(), 999) << c.name << ": applied before its time";
        RunUntilIdle();
        EXPECT_EQ(P(0).GetCredits(), 999 - c.price) << c.name;
        c.check(*this);
        EXPECT_EQ(context.view.effects.size(), c.effect != nullptr ? 1u : 0u) << c.name;
        if (c.effect != nullptr)
        {
            EXPECT_EQ(context.view.EffectCount(c.tile, c.effect), 1u) << c.name;
        }
        context.view.effects.clear();
    }
}

// A taxi at the maximum is refused in a checked match; a tutorial's script
// checks its own commands, so there the count stays at the maximum and the
// price is charged all the same.
TEST_F(BoardActionsTest, TaxiAtTheMaximumOnlyInATutorial)
{
    for (uint32_t mode : {0u, static_cast<uint32_t>(kGameModeTutorial)})
    {
        MakeMatch(3, 3, {kPlayerLocal, kPlayerComputer});
        context.gameMode = mode;
        Tile& works = Own(1, 0, 3);
        works.AddBarrack();
        works.SetBarrackActive(true);
        P(0).SetTaxis(3);
        testing::internal::CaptureStderr();
        Queue(0, new BuildTaxiEvent(0));
        RunUntilIdle();
        testing::internal::GetCapturedStderr();
        const bool tutorial = mode == kGameModeTutorial;
        EXPECT_EQ(P(0).GetTaxis(), 3) << mode;
        EXPECT_EQ(P(0).GetCredits(), tutorial ? 949 : 999) << mode;
        EXPECT_EQ(P(0).GetTaxisBoughtThisTurn(), tutorial ? 1u : 0u) << mode;
    }
}

TEST(FireShellYaw, TurnsFromMinusXAndMirrorsBelowZ)
{
    struct Case
    {
        float dx, dz, degrees;
    };
    const Case cases[] = {{-1.0f, 0.0f, 0.0f},
                          {1.0f, 0.0f, 180.0f},
                          {0.0f, 1.0f, 90.0f},
                          {0.0f, -1.0f, 270.0f},
                          {std::cos(20.0f * kDegrees), -std::sin(20.0f * kDegrees), 200.0f},
                          {0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(FireShellAction::ComputeTargetYaw(c.dx, c.dz) / kDegrees, c.degrees, 1e-3f)
            << c.dx << "," << c.dz;
}

// The turret takes the short way (200 degrees: back to -160 and home again);
// the shell kills on the target when it lands, capping an own tile's active
// soldiers by its new total; the shot is complete only once the impact is
// done, so the landing callback already sees the kills, however long the
// shell flies after the turret is home.
TEST_F(BoardActionsTest, ShotTurnsTheShortWayAndCompletesAfterItsImpact)
{
    struct Case
    {
        const char* name;
        int32_t targetOwner; // -1 unowned
        uint32_t active, total;
        uint32_t activeAfter, totalAfter;
    };
    const Case cases[] = {
        {"enemy", 1, 3, 7, 0, 2},   {"enemy wiped", 1, 4, 4, 0, 0}, {"own", 0, 6, 7, 2, 2},
        {"own few", 0, 1, 3, 0, 0}, {"unowned", -1, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        MakeMatch(7, 7, {kPlayerComputer, kPlayerComputer});
        Tile& source = Own(24, 0, 1);
        AddActiveCannon(source, 1);
        const uint32_t target = 3; // three steps from the centre
        if (c.targetOwner >= 0)
        {
            Own(target, static_cast<uint32_t>(c.targetOwner), c.total);
            T(target).SetActiveSoldiers(c.active);
        }
        Own(48, 1, 2); // keeps player 1 alive
        context.view.anchors[24] = Vector3();
        context.view.anchors[target] = Vector3(std::cos(20.0f * kDegrees), 0.0f, -std::sin(20.0f * kDegrees));
        context.view.shellFlight = 6.0f;
        listener.targetSoldiers = [this, target] { return T(target).GetTotalSoldiers(); };
        context.view.highlights.clear();
        Queue(0, new FireShellEvent(0, 24, static_cast<int32_t>(target)));
        for (int i = 0; i < 40; ++i)
            Frame();
        const std::vector<std::string>& locks = context.view.highlights;
        for (const std::string& lock :
             std::vector<std::string>{"lock 24 0", "lock " + std::to_string(target) + " 0"})
            EXPECT_NE(std::find(locks.begin(), locks.end(), lock), locks.end()) << c.name << ": " << lock;
        EXPECT_FALSE(context.set->IsCurrentPlayerIdle()) << c.name << ": complete while the shell flies";
        RunUntilIdle();
        EXPECT_EQ(T(target).GetActiveSoldiers(), c.activeAfter) << c.name;
        EXPECT_EQ(T(target).GetTotalSoldiers(), c.totalAfter) << c.name;
        EXPECT_EQ(T(target).GetLayers(), 1u) << c.name;
        EXPECT_EQ(source.GetActiveShells(), 0u) << c.name;
        EXPECT_EQ(source.GetTotalShells(), 0u) << c.name;
        EXPECT_EQ(listener.soldiersAtLanding, c.totalAfter) << c.name;
        ASSERT_EQ(listener.lines, (std::vector<std::string>{"fired", "landed"})) << c.name;
        listener.lines.clear();
        float lowest = 0.0f, highest = 0.0f;
        for (float yaw : context.view.yaws)
        {
            lowest = std::min(lowest, yaw);
            highest = std::max(highest, yaw);
        }
        EXPECT_NEAR(lowest / kDegrees, -160.0f, 1e-2f) << c.name;
        EXPECT_EQ(highest, 0.0f) << c.name;
        EXPECT_EQ(context.view.yaws.back(), 0.0f) << c.name;
        context.view.yaws.clear();
    }
}

// A walk: the soldiers leave the source at the start and change the target
// when they arrive, move_duration later.
TEST_F(BoardActionsTest, WalkersJoinTakeOrFightForTheTarget)
{
    struct Case
    {
        const char* name;
        int32_t targetOwner; // -1 neutral
        uint32_t defenders;
        uint32_t attackers;
        int32_t ownerAfter;
        uint32_t activeAfter, totalAfter;
    };
    const Case cases[] = {
        {"3 on 4 repelled", 1, 4, 3, 1, 1, 1}, {"4 on 4 taken empty", 1, 4, 4, 0, 0, 0},
        {"5 on 3 taken", 1, 3, 5, 0, 0, 2},    {"joining", 0, 2, 3, 0, 2, 5},
        {"neutral taken", -1, 0, 3, 0, 0, 3},
    };
    for (const Case& c : cases)
    {
        MakeMatch(5, 5, {kPlayerLocal, kPlayerComputer});
        Tile& source = Own(12, 0, 6);
        source.AddBarrack();
        Tile& target = *N(12, 1);
        if (c.targetOwner >= 0)
            Own(target.GetIndex(), static_cast<uint32_t>(c.targetOwner), c.defenders);
        if (c.targetOwner == 1)
        {
            target.AddBarrack();
            target.SetBarrackActive(true);
            AddActiveCannon(target, 2);
        }
        Own(0, 1, 1); // keeps player 1 alive
        P(0).SetMoveSource(&source);
        P(0).SetMoveTarget(&target);
        P(0).SetMoveCount(c.attackers);
        Queue(0, new MoveUnitsEvent(0, false));
        Frame();
        EXPECT_EQ(source.GetTotalSoldiers(), 6 - c.attackers) << c.name;
        EXPECT_EQ(source.GetActiveSoldiers(), 6 - c.attackers) << c.name;
        Frame(1.0);
        EXPECT_EQ(target.GetTotalSoldiers(), c.targetOwner >= 0 ? c.defenders : 0u)
            << c.name << ": arrived early";
        RunUntilIdle();
        EXPECT_EQ(target.GetOwner(), c.ownerAfter) << c.name;
        EXPECT_EQ(target.GetActiveSoldiers(), c.activeAfter) << c.name;
        EXPECT_EQ(target.GetTotalSoldiers(), c.totalAfter) << c.name;
        if (c.targetOwner == 1 && c.ownerAfter == 0)
        {
            EXPECT_FALSE(target.IsBarrackActive()) << c.name;
            EXPECT_FALSE(target.IsCannonActive()) << c.name;
            EXPECT_EQ(target.GetActiveShells(), 0u) << c.name;
        }
        EXPECT_EQ(P(0).GetMoveCount(), 0u) << c.name;
        EXPECT_EQ(P(0).GetMoveRequest(), 1u) << c.name;
        EXPECT_EQ(listener.lines, (std::vector<std::string>{"move ordered", "moved"})) << c.name;
        const bool taken = c.targetOwner != 0 && c.ownerAfter == 0;
        EXPECT_EQ(context.view.EffectCount(target.GetIndex(), "TileTakeover"), taken ? 1u : 0u) << c.name;
        context.view.effects.clear();
        listener.lines.clear();
    }
}

// By taxi: the taxi is used up at the start, the soldiers leave at the pickup
// and arrive at the drop-off, where the move completes for the queue while
// the taxi still flies away.
TEST_F(BoardActionsTest, TaxiMoveUsesTheTaxiAtOnceAndCompletesAtTheDropOff)
{
    MakeMatch(7, 7, {kPlayerLocal, kPlayerComputer});
    Tile& source = OrderTaxiMove(2);
    source.AddBarrack();
    context.view.taxiLegs = Vector3(1.0f, 1.0f, 1.0f);
    Queue(0, new MoveUnitsEvent(0, true));
    Frame();
    EXPECT_EQ(P(0).GetTaxis(), 1);
    EXPECT_EQ(P(0).GetTaxisAvailable(), 1u);
    EXPECT_EQ(source.GetTotalSoldiers(), 5u);
    for (int i = 0; i < 11; ++i)
        Frame();
    EXPECT_EQ(source.GetTotalSoldiers(), 2u);
    EXPECT_FALSE(T(0).IsOwned());
    EXPECT_FALSE(context.set->IsCurrentPlayerIdle());
    for (int i = 0; i < 11; ++i)
        Frame();
    EXPECT_EQ(T(0).GetOwner(), 0);
    EXPECT_EQ(T(0).GetTotalSoldiers(), 3u);
    EXPECT_TRUE(context.set->IsCurrentPlayerIdle());
    EXPECT_FALSE(Idle());
    // The soldiers left behind are selected again.
    EXPECT_EQ(P(0).GetMoveTarget(), &source);
    EXPECT_LT(RunUntilIdle(), 20);
}

// The board must not depend on what the view played: a flight that ends
// without telling its landings (frames too long for them, a view torn down)
// still moves the soldiers, once.
TEST_F(BoardActionsTest, TaxiMoveLandsItsSoldiersWhenTheFlightEndsUntold)
{
    MakeMatch(7, 7, {kPlayerLocal, kPlayerComputer});
    Tile& source = OrderTaxiMove(1);
    context.view.lostFlight = 7;
    Queue(0, new MoveUnitsEvent(0, true));
    EXPECT_LT(RunUntilIdle(), 20);
    EXPECT_EQ(source.GetTotalSoldiers(), 2u);
    EXPECT_EQ(T(0).GetOwner(), 0);
    EXPECT_EQ(T(0).GetTotalSoldiers(), 3u);
    EXPECT_EQ(P(0).GetTaxis(), 0);
}

// The camera of the local mover glides with the taxi and comes to rest over
// the target when the soldiers are dropped; at a taxi speed of 0 it is put
// there at once instead of dividing by nothing.
TEST_F(BoardActionsTest, TaxiCameraGlideEndsOverTheTarget)
{
    for (float speed : {60.0f, 0.0f})
    {
        MakeMatch(7, 7, {kPlayerLocal, kPlayerComputer});
        SetFloat(const_cast<TaxiProperties&>(*TaxiProperties::GetLoaded()), "speed", speed);
        OrderTaxiMove(1);
        context.view.anchors[24] = Vector3(30.0f, 5.0f, 40.0f);
        context.view.anchors[0] = Vector3();
        context.view.taxiLegs = Vector3(0.5f, 1.0f, 0.5f);
        context.view.rig.clear();
        Queue(0, new MoveUnitsEvent(0, true));
        RunUntilIdle();
        ASSERT_FALSE(context.view.rig.empty()) << speed;
        for (const Vector3& at : context.view.rig)
            EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.z)) << speed;
        EXPECT_NEAR(context.view.rig.back().x, 0.0f, 1e-3f) << speed;
        EXPECT_NEAR(context.view.rig.back().z, 0.0f, 1e-3f) << speed;
        if (speed == 0.0f)
            EXPECT_NEAR(context.view.rig.front().x, 0.0f, 1e-3f);
        else
            EXPECT_GT(context.view.rig.front().x, 1.0f);
    }
}

// The walkers' trail starts at the source, follows their arc from tile to
// tile, its top move_parabola_height above the higher tile, and stops at the
// arrival.
TEST_F(BoardActionsTest, WalkersTrailFollowsTheirArc)
{
    QueueWalkOfTwoDownToTheRight();
    RunUntilIdle(0.01);
    ASSERT_GT(particles.points.size(), 50u);
    float top = 0.0f;
    for (const Vector3& at : particles.points)
        top = std::max(top, at.y);
    EXPECT_NEAR(top, 16.0f, 0.1f);
    EXPECT_NEAR(particles.points.front().y, 4.0f, 1e-3f);
    EXPECT_NEAR(particles.points.back().x, 20.0f, 1e-3f);
    EXPECT_NEAR(particles.points.back().y, 0.0f, 1e-3f);
    EXPECT_EQ(particles.calls, (std::vector<std::string>{"start", "stop"}));
}

// The walkers' steps start where they leave, follow their trail and fade out
// over 0.3 s on arrival, and the win jingle plays at the soldiers' transition
// volume. A taxi's flying sound loops, swelling in over 2 s, and fades at the
// drop-off; soldiers it drops onto their own tile are heard at the listener
// at the taxi's transition volume.
TEST_F(BoardActionsTest, WalkAndTaxiSoundsFollowTheirMoves)
{
    SetFloat(const_cast<SoldierProperties&>(*SoldierProperties::GetLoaded()), "volume_for_transition_sound",
             0.7f);
    SetFloat(const_cast<TaxiProperties&>(*TaxiProperties::GetLoaded()), "volume_for_transition_sound", 0.4f);
    RecordingActionAudio sounds;
    services.audio = &sounds;
    using Play = RecordingActionAudio::Play;
    const auto only = [&](const char* record) -> const Play&
    {
        const uint32_t handle = sounds.HandleOf(StringId(record));
        EXPECT_NE(handle, 0u) << record;
        static const Play none{RecordingActionAudio::kOnce1D, StringId(), Vector3()};
        return handle != 0 ? sounds.plays[handle - 1] : none;
    };

    QueueWalkOfTwoDownToTheRight();
    Frame(0.01);
    const uint32_t steps = sounds.HandleOf(StringId("unit_transition"));
    ASSERT_NE(steps, 0u);
    EXPECT_EQ(sounds.plays[steps - 1].kind, RecordingActionAudio::kWorld3D);
    EXPECT_NEAR(sounds.plays[steps - 1].position.y, 4.0f, 1e-3f) << "starts at the source";
    Frame(0.6);
    EXPECT_NEAR(sounds.plays[steps - 1].position.x, 10.0f, 0.5f) << "half way with the trail";
    EXPECT_TRUE(sounds.IsPlaying(steps));
    RunUntilIdle(0.01);
    EXPECT_NEAR(sounds.plays[steps - 1].position.x, 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(sounds.plays[steps - 1].fadeOut, 0.3f);
    EXPECT_FLOAT_EQ(only("kangaroo_transition").volume, 0.7f);

    MakeMatch(7, 7, {kPlayerLocal, kPlayerComputer});
    OrderTaxiMove(1);
    Own(0, 0, 1);
    context.view.lostFlight = 7;
    sounds.plays.clear();
    Queue(0, new MoveUnitsEvent(0, true));
    RunUntilIdle();
    const Play& fly = only("kangaroo_taxi_fly");
    EXPECT_EQ(fly.kind, RecordingActionAudio::kLoop1D);
    EXPECT_FLOAT_EQ(fly.fadeIn, 2.0f);
    EXPECT_FLOAT_EQ(fly.fadeOut, 3.5f);
    const Play& joined = only("unit_move");
    EXPECT_EQ(joined.kind, RecordingActionAudio::kListener3D);
    EXPECT_FLOAT_EQ(joined.volume, 0.4f);
    context.set.Reset();
    services.audio = &services.nullAudio;
}

// Two neighbouring harvesters of the current player: neither lowers the
// other's tile, a tile beside both is lowered once, by the first, another
// player's harvester tile is lowered, and each lowered tile pays
// credits_per_layer, capped at 999.
TEST_F(BoardActionsTest, AutoHarvestLowersEachClaimedTileOnceAndPaysPerTile)
{
    for (int32_t credits : {100, 995})
    {
        MakeMatch(7, 7, {kPlayerLocal, kPlayerComputer});
        const MapGrid& grid = *match->GetMapGrid();
        for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
            T(i).SetLayers(3);
        const uint32_t a = 24;
        const uint32_t b = N(a, 1)->GetIndex();
        for (uint32_t tile : {a, b})
        {
            Own(tile, 0, 1);
            T(tile).AddHarvester();
            T(tile).SetHarvesterActive(true);
        }
        Tile& enemy = *N(a, 4);
        Own(enemy.GetIndex(), 1, 1);
        enemy.AddHarvester();
        enemy.SetHarvesterActive(true);
        T(3).SetDestructible(false);
        P(0).SetCredits(credits);

        std::map<uint32_t, int> expected;
        for (uint32_t tile : {a, b})
        {
            expected[tile] = 1;
            for (uint32_t d = 0; d < 6; ++d)
                if (Tile* n = N(tile, d); n->GetIndex() != a && n->GetIndex() != b)
                    expected[n->GetIndex()] = 1;
        }
        Queue(0, new AutoHarvestAllEvent());
        RunUntilIdle();
        for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
            EXPECT_EQ(T(i).GetLayers(), expected.count(i) != 0 ? 2u : 3u) << "tile " << i;
        EXPECT_EQ(P(0).GetCredits(), std::min(999, credits + 2 * static_cast<int32_t>(expected.size())));
        EXPECT_EQ(listener.lines, (std::vector<std::string>{"harvest started", "harvest finished"}));
        listener.lines.clear();
    }
}

// A crack settles its tile in its rest pose first; down to one layer the
// tile is built again (the cracked model), a taller one shows the texture of
// its new layer count.
TEST_F(BoardActionsTest, ACrackedTileSettlesCrackedAtOneLayerAndRetexturedAbove)
{
    struct Case
    {
        uint32_t layers;
        std::vector<std::string> settles;
    } cases[] = {{3, {"rewind 12 7", "texture 12"}}, {2, {"rewind 12 7", "rebuild 12"}}};
    for (const Case& c : cases)
    {
        MakeMatch(5, 5, {kPlayerLocal, kPlayerComputer});
        T(12).SetLayers(c.layers);
        context.view.settles.clear();
        Queue(0, new TileCrackEvent(12, false, 0.0f, 7));
        RunUntilIdle();
        EXPECT_EQ(T(12).GetLayers(), c.layers - 1);
        EXPECT_EQ(context.view.settles, c.settles) << c.layers;
    }
}

// A power harvest of a three-layer tile: two layers one after the other, then
// the sink, the one-layer neighbours collapse (a chain that stops at an
// indestructible tile), and only after the wait the taller neighbours crack,
// standing fast until the harvest is complete. No credits.
TEST_F(BoardActionsTest, ManualHarvestMinesDownThenBringsDownAndCracksTheNeighbours)
{
    MakeMatch(7, 7, {kPlayerLocal, kPlayerComputer});
    const uint32_t h = 24;
    Own(h, 0, 0);
    T(h).SetLayers(3);
    T(h).AddHarvester();
    T(h).SetHarvesterActive(true);
    Own(0, 1, 1);
    Tile& low = *N(h, 0);
    low.SetLayers(1);
    Tile& beyond = *N(low.GetIndex(), 0);
    beyond.SetLayers(1);
    Tile& fast = *N(low.GetIndex(), 1);
    fast.SetLayers(1);
    fast.SetDestructible(false);
    Tile& tall = *N(h, 3);
    tall.SetLayers(3);

    Queue(0, new ManualHarvestEvent(static_cast<int32_t>(h)));
    std::vector<uint32_t> layers{T(h).GetLayers()};
    bool tallCrackedBeforeSink = false;
    for (int i = 0; i < 400 && !Idle(); ++i)
    {
        Frame();
        if (layers.empty() || layers.back() != T(h).GetLayers())
            layers.push_back(T(h).GetLayers());
        tallCrackedBeforeSink |= tall.GetLayers() < 3 && T(h).GetState() == kTileStatePresent;
    }
    EXPECT_TRUE(Idle());
    EXPECT_EQ(layers, (std::vector<uint32_t>{3, 2, 1, 0}));
    EXPECT_EQ(T(h).GetState(), kTileStateGone);
    EXPECT_EQ(low.GetState(), kTileStateGone);
    EXPECT_EQ(beyond.GetState(), kTileStateGone);
    EXPECT_EQ(fast.GetState(), kTileStatePresent);
    EXPECT_FALSE(tallCrackedBeforeSink);
    EXPECT_EQ(tall.GetLayers(), 2u);
    EXPECT_TRUE(tall.IsDestructible());
    EXPECT_EQ(P(0).GetCredits(), 999);
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"manual harvest"}));
    // Each layer mined shows the faction's drop effect as it lands.
    EXPECT_GE(context.view.EffectCount(h, "Tile_Drop_Powerharvest"), 2u);
}

// A drop queued on a two-layer tile lowers it; on a one-layer tile it becomes
// a collapse that waits for the faction's impact (plus 0.3 s for a neighbour).
// The kind is chosen when the drop is queued.
TEST_F(BoardActionsTest, DropOnALowTileCollapsesAfterTheImpact)
{
    struct Case
    {
        uint32_t layers;
        bool neighbour;
        float collapseAt; // 0: a drop
    };
    const Case cases[] = {{2, false, 0.0f}, {1, false, 49.0f / 24.0f}, {1, true, 49.0f / 24.0f + 0.3f}};
    for (const Case& c : cases)
    {
        MakeMatch(3, 3, {kPlayerLocal, kPlayerComputer});
        T(4).SetLayers(c.layers);
        Queue(0, new TileDropEvent(4, 3, false, c.neighbour));
        if (c.collapseAt == 0.0f)
        {
            Frame();
            EXPECT_EQ(T(4).GetLayers(), 1u);
            EXPECT_EQ(T(4).GetState(), kTileStatePresent);
            continue;
        }
        double elapsed = 0.0;
        while (T(4).GetState() != kTileStateGone && elapsed < 10.0)
        {
            Frame(0.05);
            elapsed += 0.05;
        }
        EXPECT_NEAR(elapsed, c.collapseAt + 0.05, 0.11) << c.neighbour;
        RunUntilIdle();
    }
}

// A chain runs through present one-layer tiles and stops at an indestructible
// one and at one carrying the manual-harvest mark.
TEST_F(BoardActionsTest, CollapseChainStopsAtIndestructibleAndMarkedTiles)
{
    MakeMatch(1, 6, {kPlayerLocal, kPlayerComputer});
    for (uint32_t i = 0; i < 6; ++i)
        T(i).SetLayers(1);
    T(2).SetDestructible(false);
    T(4).SetHarvestMark();
    Queue(0, new SequencedCollapseEvent(3, true, 0.0f));
    RunUntilIdle();
    const std::vector<TileState> expected = {kTileStatePresent, kTileStatePresent, kTileStatePresent,
                                             kTileStateGone,    kTileStatePresent, kTileStatePresent};
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(T(i).GetState(), expected[i]) << i;
}

// The sounds of a chain are one set of tile sounds, made by the action that
// starts the chain and shared by every tile it brings down: the acting
// faction's harvest sounds (at the listener for several harvesters), a tile
// sound for each tile down to its last layer or collapsing, and the rumble
// under tiles down to their last layer, asked to stop once the chain is over.
// A crack with no harvest above it plays nothing.
TEST_F(BoardActionsTest, ChainSoundsAreSharedAlongTheChain)
{
    struct Case
    {
        const char* name;
        std::function<GameEvent*(BoardActionsTest&)> make;
        std::vector<std::string> log;
    };
    const auto harvester = [](BoardActionsTest& t, uint32_t tile)
    {
        t.Own(tile, 0, 0);
        t.T(tile).AddHarvester();
        t.T(tile).SetHarvesterActive(true);
    };
    const Case cases[] = {
        {"automatic harvest beside a last layer",
         [&](BoardActionsTest& t)
         {
             harvester(t, 12);
             t.N(12, 0)->SetLayers(1);
             return new AutoHarvestAllEvent();
         },
         {"1 init 0 world", "1 play 0", "1 tile 0", "1 rumble", "1 tile 1", "1 rumble stop", "1 gone"}},
        {"automatic harvest of two harvesters",
         [&](BoardActionsTest& t)
         {
             harvester(t, 12);
             harvester(t, 0);
             return new AutoHarvestAllEvent();
         },
         // The first harvest's chain plays on as the second one starts.
         {"1 init 0 head", "1 play 0", "1 tile 0", "1 play 0", "1 rumble stop", "1 rumble stop", "1 gone"}},
        {"power harvest of three layers",
         [&](BoardActionsTest& t)
         {
             harvester(t, 12);
             t.T(12).SetLayers(3);
             return new ManualHarvestEvent(12);
         },
         {"1 init 0 world", "1 play 1", "1 play 1", "1 tile 0", "1 play 2", "1 rumble", "1 tile 1",
          "1 rumble stop", "1 gone"}},
        {"crack without a harvest",
         [](BoardActionsTest& t)
         {
             t.T(12).SetLayers(1);
             return new TileCrackEvent(12, true, 0.0f, kAnimDropImpact);
         },
         {}},
    };
    for (const Case& c : cases)
    {
        MakeMatch(5, 5, {kPlayerLocal, kPlayerComputer});
        Own(4, 0, 1);
        Own(24, 1, 1);
        RecordingActionAudio sounds;
        services.audio = &sounds;
        Queue(0, c.make(*this));
        for (int i = 0; i < 600 && !Idle(); ++i)
            Frame();
        EXPECT_TRUE(Idle()) << c.name;
        // The chain's origin goes with the queue.
        context.set.Reset();
        services.audio = &services.nullAudio;

        // Each tile sound once: whether a second ask plays again is the tile
        // sounds' own business.
        std::vector<std::string> log;
        for (const std::string& line : sounds.tileSounds)
            if (line.find(" move ") == std::string::npos &&
                (line.find(" tile ") == std::string::npos ||
                 std::find(log.begin(), log.end(), line) == log.end()))
                log.push_back(line);
        EXPECT_EQ(log, c.log) << c.name;
        EXPECT_TRUE(sounds.plays.empty()) << c.name << ": a chain plays through its tile sounds alone";
    }
}

// The harvest of a turn shows each tile it lowered rising with its credits, in
// its order, to a player at this machine only; meanwhile every present tile's
// highlights are held off, and given back to the tiles still standing.
TEST_F(BoardActionsTest, AutoHarvestShowsItsHarvestHereAndHoldsHighlightsOff)
{
    for (PlayerKind kind : {kPlayerLocal, kPlayerComputer})
    {
        MakeMatch(3, 3, {kind, kPlayerComputer});
        Own(4, 0, 1);
        T(4).AddHarvester();
        T(4).SetHarvesterActive(true);
        Own(8, 1, 1);
        Tile& last = *N(4, 0);
        last.SetLayers(1);
        std::vector<std::string> harvests = {"harvest 4"};
        std::vector<std::string> locks;
        std::vector<std::string> unlocks;
        for (uint32_t d = 0; d < 6; ++d)
            if (const Tile* n = N(4, d))
                harvests.push_back("harvest " + std::to_string(n->GetIndex()));
        for (uint32_t i = 0; i < 9; ++i)
        {
            locks.push_back("lock " + std::to_string(i) + " 0");
            if (i != last.GetIndex())
                unlocks.push_back("lock " + std::to_string(i) + " 1");
        }
        hud.calls.clear();
        context.view.highlights.clear();

        Queue(0, new AutoHarvestAllEvent());
        RunUntilIdle();

        std::vector<std::string> shown;
        for (const std::string& call : hud.calls)
            if (call.rfind("harvest ", 0) == 0)
                shown.push_back(call);
        EXPECT_EQ(shown, kind == kPlayerLocal ? harvests : std::vector<std::string>{}) << kind;
        EXPECT_EQ(last.GetState(), kTileStateGone);
        std::vector<std::string> expected = locks;
        expected.insert(expected.end(), unlocks.begin(), unlocks.end());
        EXPECT_EQ(context.view.highlights, expected) << kind;
    }
}

// A power harvest drops the harvested tile's highlights when it starts; every
// tile it brings down shows none from then on. The view's selection is left
// alone: clearing it would put the build menu away for the rest of the turn.
TEST_F(BoardActionsTest, ManualHarvestClearsTheFallingTilesHighlightsAndKeepsTheBuildMenu)
{
    MakeMatch(5, 5, {kPlayerLocal, kPlayerComputer});
    const uint32_t h = 12;
    Own(h, 0, 0);
    T(h).AddHarvester();
    T(h).SetHarvesterActive(true);
    Own(4, 0, 1);
    Own(24, 1, 1);
    const std::string low = std::to_string(N(h, 0)->GetIndex());
    N(h, 0)->SetLayers(1);

    Queue(0, new ManualHarvestEvent(static_cast<int32_t>(h)));
    RunUntilIdle();

    const std::vector<std::string>& calls = context.view.highlights;
    ASSERT_GE(calls.size(), 1u);
    EXPECT_EQ(calls[0], "clear 12");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "clear selection"), 0);
    for (const std::string& line :
         std::vector<std::string>{"lock 12 0", "lock " + low + " 0", "clear " + low})
        EXPECT_EQ(std::count(calls.begin(), calls.end(), line), 1) << line;
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& line)
                            { return line.size() > 2 && line.substr(line.size() - 2) == " 1"; }),
              0);
}

// Scripted draws in place of the presentation's random sequence: the rolls
// asked for, and the pick among the open sides.
std::vector<int> g_draws;
std::vector<int> g_highs;
int ScriptedDraw(int, int high)
{
    g_highs.push_back(high);
    const int value = g_draws.front();
    g_draws.erase(g_draws.begin());
    return value;
}

// A side is open when every tile of its wedge was gone when the chain began;
// a side collapse turns by the tile's rotation and closes its gap for the rest
// of the chain; at the board's edge a side with no tiles is open.
TEST_F(BoardActionsTest, CollapseVariantFallsTowardsGapsThatWereGone)
{
    struct Case
    {
        const char* name;
        uint32_t tile;
        std::vector<uint32_t> goneDirections; // wedge of side 1: directions 1 and 2 and the tile between
        std::vector<int> draws;
        uint32_t sector;
        int rollHigh;
        int32_t model, asset;
        bool gapCleared;
    };
    const Case cases[] = {
        {"closed", 24, {}, {2}, 0, 3, 2, 12, false},
        {"open side, plain roll", 24, {1, 2}, {3}, 0, 9, 3, 13, false},
        {"open side, side roll", 24, {1, 2}, {7, 0}, 0, 9, 5, 15, true},
        {"open side, turned model", 24, {1, 2}, {7, 0}, 2, 9, 9, 15, true},
    };
    for (const Case& c : cases)
    {
        MakeMatch(7, 7, {kPlayerLocal, kPlayerComputer});
        std::vector<uint32_t> gap;
        for (uint32_t d : c.goneDirections)
            gap.push_back(N(c.tile, d)->GetIndex());
        if (!gap.empty())
            gap.push_back(match->GetMapGrid()->GetNeighbour(N(c.tile, 1), 2)->GetIndex());
        for (uint32_t t : gap)
            T(t).Remove();
        match->MarkGoneTiles();
        g_draws = c.draws;
        g_highs.clear();
        const CollapseVariant variant = ChooseCollapseVariantWith(*match, T(c.tile), c.sector, ScriptedDraw);
        EXPECT_EQ(g_highs.front(), c.rollHigh) << c.name;
        EXPECT_EQ(variant.model, c.model) << c.name;
        EXPECT_EQ(variant.asset, c.asset) << c.name;
        for (uint32_t t : gap)
            EXPECT_EQ(match->IsGoneFlagSet(t), !c.gapCleared) << c.name;
    }

    // A corner tile: the sides towards the missing neighbours are open.
    MakeMatch(7, 7, {kPlayerLocal, kPlayerComputer});
    match->MarkGoneTiles();
    g_draws = {9, 0};
    g_highs.clear();
    const CollapseVariant corner = ChooseCollapseVariantWith(*match, T(0), 0, ScriptedDraw);
    EXPECT_EQ(g_highs.front(), 9);
    EXPECT_GE(corner.model, kFirstSideCollapse);
}

TEST(BoardSteps, DropWindowPerFaction)
{
    struct Case
    {
        int32_t faction;
        float time, length, frame;
        bool hit;
    };
    const float f = 1.0f / 24.0f;
    const Case cases[] = {
        {0, 31.5f * f, 2.0f, 0.05f, true},  // kangaroo crosses frame 31
        {0, 30.5f * f, 2.0f, 0.01f, false}, // not yet
        {1, 29.5f * f, 2.0f, 0.05f, true},  // empire frame 29
        {2, 16.5f * f, 2.0f, 0.05f, true},  // pirates frame 16
        {3, 13.5f * f, 2.0f, 0.05f, true},  // cartel frame 13
        {3, 25.5f * f, 2.0f, 0.05f, true},  // cartel frame 25
        {3, 0.02f, 2.0f, 0.05f, false},     // cartel frame 0 in the first second
        {3, 2.02f, 2.0f, 0.05f, true},      // cartel frame 0 on the next loop
        {4, 31.5f * f, 2.0f, 0.05f, false}, // no frames
        {0, 0.0f, 0.0f, 0.0f, true},        // no length: at once
        {1, 1.3f, 23.0f * f, 0.05f, true},  // a clip shorter than frame 29: once past it
        {1, 1.4f, 23.0f * f, 0.05f, true},  // and still when a frame was skipped
        {1, 1.1f, 23.0f * f, 0.05f, false}, // not before
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInDropWindow(c.faction, c.time, c.length, c.frame), c.hit) << c.faction << " " << c.time;
}

TEST(BoardSteps, CameraGlideEndsAtItsEndWhateverItsSpeeds)
{
    struct Case
    {
        float t, duration, start, end, length, expected;
    };
    const Case cases[] = {
        {0.5f, 1.0f, 0.0f, 0.0f, 10.0f, 10.0f},  // no taxi speed
        {0.5f, 0.0f, 5.0f, 0.0f, 10.0f, 10.0f},  // no duration
        {0.5f, 1.0f, 5.0f, 0.0f, 0.0f, 0.0f},    // no length
        {0.5f, 1.0f, 4.0f, 4.0f, 4.0f, 2.0f},    // equal speeds
        {1.0f, 1.0f, 20.0f, 0.0f, 10.0f, 10.0f}, // slowing to rest at the end
        {0.25f, 1.0f, 20.0f, 0.0f, 10.0f, 4.375f},
    };
    for (const Case& c : cases)
    {
        const float distance = CameraMoveDistance(c.t, c.duration, c.start, c.end, c.length);
        EXPECT_TRUE(std::isfinite(distance));
        EXPECT_NEAR(distance, c.expected, 1e-4f) << c.t << " " << c.duration << " " << c.start;
    }
}
} // namespace
