// Tutorial levels played headless as a person plays them: the real play
// state, its interface modes, action sequencers and the game's actions, the
// level's script on the real HUD (over a recording movie) with its fail
// popup, time on a fake clock. The person's hand points at tiles, clicks
// and releases HUD buttons; the info pages over the match are
// answered as their continue button does. Each level's table of steps runs
// it to its end: the progress raised and the next level asked for.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fakes/FakeInputController.h"
#include "fakes/RecordingMatchAudio.h"
#include "fakes/RecordingMatchMessageSender.h"
#include "game/actions/GameActionFactory.h"
#include "game/actions/sequencing/GameActionSequencerSet.h"
#include "game/actions/services/ActionServices.h"
#include "game/app/match/AppTutorialHud.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/EventRegistration.h"
#include "game/match/play/MatchPresentation.h"
#include "game/match/play/MatchTrackers.h"
#include "game/match/play/NullContactTracker.h"
#include "game/match/play/NullSoundtrack.h"
#include "game/match/play/NullWorldView.h"
#include "game/match/play/PlayState.h"
#include "game/match/turns/MatchSetup.h"
#include "game/progress/tutorial/AuthoredTutorial.h"
#include "game/progress/tutorial/TutorialBoard.h"
#include "game/progress/tutorial/TutorialScripts.h"
#include "game/progress/tutorial/TutorialTestBed.h"
#include "game/ui/ButtonSignals.h"
#include "game/ui/Hud.h"
#include "game/ui/HudFixture.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/modes/GameInterfaceModeTable.h"
#include "game/ui/modes/InterfaceMode.h"
#include "game/ui/modes/ModeStateFactory.h"
#include "game/ui/modes/ModeView.h"
#include "platform/os/CrtRandom.h"

#include <gtest/gtest.h>

namespace
{
// The world as the hand sees it: the tile under the pointer is the one the
// test points at.
class PointedView final : public ModeView
{
public:
    int32_t PickAtScreenPoint(float, float, TilePosition& tile) override
    {
        if (pointing)
            tile = position;
        return pointing ? kPickTile : kPickNothing;
    }
    void UpdateCameraControl(uint32_t) override {}
    bool IsFpsVisible() const override { return false; }
    void SetFpsVisible(bool) override {}
    void ExplodeBirdsAtCursor() override {}
    void ShowBuildHighlight(const Tile&, int32_t) override {}
    void ClearHighlights(const Tile&) override {}
    void SetHighlightLock(const Tile&, bool) override {}

    bool pointing = false;
    TilePosition position;
};

// The match's presentation but for the 3D view: the game's actions and
// sequencers, and the real interface modes over the pointed view, the
// hand's input and the HUD.
class HandPresentation final : public MatchPresentation
{
public:
    explicit HandPresentation(Hud& hud) : m_hud(hud) { m_previous = SetActionFactory(&m_actions); }
    ~HandPresentation() override { SetActionFactory(m_previous); }

    SharedPtr<WorldView> CreateWorldView(GameContext&, MatchHud&) override
    {
        return SharedPtr<WorldView>(new NullWorldView());
    }
    OwnerPtr<ActionSequencerSet> CreateSequencers(GameContext& context, uint32_t playerCount,
                                                  MatchMessageSender& sender) override
    {
        return OwnerPtr<ActionSequencerSet>(
            new GameActionSequencerSet(context, playerCount, sender, m_actions));
    }
    OwnerPtr<InterfaceModeTable> CreateInterfaceModes(GameContext& context) override
    {
        ModeStateFactory modes(ModeServices{&view, &input, &audio, &m_hud});
        return OwnerPtr<InterfaceModeTable>(new GameInterfaceModeTable(context, modes));
    }
    OwnerPtr<Soundtrack> CreateSoundtrack() override { return OwnerPtr<Soundtrack>(new NullSoundtrack()); }
    OwnerPtr<ContactTracker> CreateContactTracker() override
    {
        return OwnerPtr<ContactTracker>(new NullContactTracker());
    }

    PointedView view;
    FakeInputController input;
    RecordingMatchAudio audio;

private:
    Hud& m_hud;
    ActionServices m_services;
    GameActionFactory m_actions{m_services};
    ActionFactory* m_previous = nullptr;
};

// The script's HUD: the application's, on the real HUD, and a record of
// what the script asked of it (RecordingTutorialHud's lines).
class RecordedTutorialHud final : public TutorialHud
{
public:
    RecordedTutorialHud(GameContext& context, Hud& hud, std::vector<std::string>& log)
        : m_hud(context, hud), m_log(log)
    {
    }
    void SetTaskTexts(const String& task, const String& title, const String& steps) override
    {
        m_log.SetTaskTexts(task, title, steps);
        m_hud.SetTaskTexts(task, title, steps);
    }
    void SetTutorialPanelVisible(bool visible) override
    {
        m_log.SetTutorialPanelVisible(visible);
        m_hud.SetTutorialPanelVisible(visible);
    }
    void PlayTutorialPanel() override
    {
        m_log.PlayTutorialPanel();
        m_hud.PlayTutorialPanel();
    }
    void SetTutorialCompletedVisible(bool visible) override
    {
        m_log.SetTutorialCompletedVisible(visible);
        m_hud.SetTutorialCompletedVisible(visible);
    }
    void PlayTutorialCompleted() override
    {
        m_log.PlayTutorialCompleted();
        m_hud.PlayTutorialCompleted();
    }
    void ShowTaskResult(const String& label, uint32_t count, uint32_t maximum) override
    {
        m_log.ShowTaskResult(label, count, maximum);
        m_hud.ShowTaskResult(label, count, maximum);
    }
    void SetTaskResultVisible(bool visible) override
    {
        m_log.SetTaskResultVisible(visible);
        m_hud.SetTaskResultVisible(visible);
    }
    void PlayTaskResultStart() override
    {
        m_log.PlayTaskResultStart();
        m_hud.PlayTaskResultStart();
    }
    void PlayTaskResultRepeat() override
    {
        m_log.PlayTaskResultRepeat();
        m_hud.PlayTaskResultRepeat();
    }
    void ShowFailPopup(const String& text) override
    {
        m_log.ShowFailPopup(text);
        m_hud.ShowFailPopup(text);
    }
    void PlaySound(const char* name) override
    {
        m_log.PlaySound(name);
        m_hud.PlaySound(name);
    }

private:
    AppTutorialHud m_hud;
    RecordingTutorialHud m_log;
};

class ScriptTrackers final : public MatchTrackers
{
public:
    ScriptTrackers(Hud& hud, std::vector<std::string>& hudLog, FakeTutorialProfile& profile)
        : m_hud(hud), m_hudLog(hudLog), m_profile(profile)
    {
    }
    SharedPtr<GameEventListener> CreateMapUnlockTracker(GameContext&) override { return {}; }
    SharedPtr<GameEventListener> CreateAchievementTrackers(GameContext&) override { return {}; }
    SharedPtr<GameEventListener> CreateTitleTrackers(GameContext&) override { return {}; }
    SharedPtr<GameEventListener> CreateTutorialScript(GameContext& context, uint32_t level) override
    {
        return ::CreateTutorialScript(
            context, level, OwnerPtr<TutorialHud>(new RecordedTutorialHud(context, m_hud, m_hudLog)),
            &m_profile);
    }

private:
    Hud& m_hud;
    std::vector<std::string>& m_hudLog;
    FakeTutorialProfile& m_profile;
};

class TutorialPlay : public ::testing::Test
{
public:
    // The person's hand: each step plays frames of 0.1 s until what it
    // started has played out.

    // Points at the tile for a few frames (the height check hears it).
    void Hover(uint32_t tile)
    {
        PointAt(tile);
        Frames(3);
    }
    void Click(uint32_t tile)
    {
        PointAt(tile);
        Frames(2);
        presentation.input.released.insert(InputAction::MouseLeft);
        Frames(3);
        UntilIdle();
    }
    // A HUD button: the pointer rolls over it, presses and releases it.
    void Button(const char* name)
    {
        // A mode switch the last step asked for is carried out first.
        Frames(3);
        EmitButton(hud.GetButtonSignals().rolledOver, String(name));
        Frames(1);
        EmitButton(hud.GetButtonSignals().pressed, String(name));
        EmitButton(hud.GetButtonSignals().released, String(name));
        Frames(3);
        UntilIdle();
    }
    // Walkers from a tile to a neighbour (a walk goes one tile a move):
    // select, point at the target, go with the count offered.
    void Move(uint32_t from, uint32_t to)
    {
        Click(from);
        PointAt(to);
        Frames(3);
        Click(to);
    }
    // As Move, with every walker that may go (the count's maximum key).
    void MoveAll(uint32_t from, uint32_t to)
    {
        Click(from);
        PointAt(to);
        Frames(3);
        presentation.input.pressed.insert(InputAction::AmountMaximum);
        Frames(3);
        UntilIdle();
        Click(to);
    }
    // A build-menu button, then the tile it is built on.
    void Build(const char* button, uint32_t tile)
    {
        Button(button);
        Click(tile);
    }
    // As Build, with as many as the tile takes (walkers, shells).
    void BuildAll(const char* button, uint32_t tile)
    {
        Button(button);
        PointAt(tile);
        Frames(3);
        presentation.input.pressed.insert(InputAction::AmountMaximum);
        Frames(3);
        UntilIdle();
        Click(tile);
    }
    // A shell from the cannon's tile at the target.
    void Fire(uint32_t from, uint32_t to)
    {
        Button("btnShoot");
        Click(from);
        PointAt(to);
        Frames(4);
        Click(to);
    }
    // Ends the turn and plays the opponents' turns until it is the
    // person's again (or the level moved on).
    void EndTurn()
    {
        const uint32_t round = Match().GetRoundCount();
        Button("btnEndTurn");
        for (int i = 0; i < 3000 && !Leaving(); ++i)
        {
            if (Match().GetRoundCount() > round && Match().GetCurrentPlayer() == human && Idle())
                break;
            Frame();
        }
        Frames(5);
    }

    void SetUp() override
    {
        LoadAuthoredContent(bed);
        RegisterEventProperties();
        profile.saveStarts = false;
        source.ready = true;
        hud.SetScene(&scene);
    }

    void TearDown() override { state.Reset(); }

    void Start(uint32_t level)
    {
        // The opponents' regroup moves draw from the process-wide generator:
        // each lesson starts it afresh, whatever the lessons before drew.
        Platform::SeedRand(0x5eed);
        state.Reset();
        hudLog.clear();
        TutorialRoom room;
        ASSERT_TRUE(MakeAuthoredTutorialRoom(level, room));
        state = MakeOwned<PlayState>(room.mode, 0u, level, services);
        state->StartFromRoom(&app, room.room, room.order, room.localSlot, true, 0x5eed, 0, room.localSlot,
                             level);
        ASSERT_NE(state->GetMatch(), nullptr);
        human = FindLocalUserPlayer(*state->GetMatch());
        app.menu.calls.clear();
        app.calls.clear();
        pages.clear();
        m_menuSeen = 0;
    }

    void PointAt(uint32_t tile)
    {
        const uint32_t height = Match().GetMapGrid()->GetHeight();
        presentation.view.pointing = true;
        presentation.view.position = TilePosition{tile / height, tile % height};
    }

    // One frame of 0.1 s; the frame's input is let go after it. An info page
    // the script opened is continued as its button does.
    void Frame()
    {
        clock.Advance(0.1);
        state->Update();
        presentation.input.pressed.clear();
        presentation.input.released.clear();
        if (autoContinue)
            ContinueOpenPage();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count && !Leaving(); ++i)
            Frame();
    }
    bool Idle() { return state->GetSequencers()->IsCurrentPlayerIdle(); }
    void UntilIdle()
    {
        for (int i = 0; i < 600 && !Idle() && !Leaving(); ++i)
            Frame();
    }
    bool Leaving() { return !app.calls.empty() || state->IsLeaving(); }
    // Frames until the script shows its task panel (its lesson pages read).
    void UntilTask()
    {
        const auto task = [](const std::string& line) { return line.compare(0, 5, "task ") == 0; };
        for (int i = 0; i < 600 && std::none_of(hudLog.begin(), hudLog.end(), task); ++i)
            Frame();
        Frames(5);
        UntilIdle();
    }

    // The info page's continue button and the warning page's button, as
    // the pages carry them out.
    void ContinueOpenPage()
    {
        for (; m_menuSeen < app.menu.calls.size(); ++m_menuSeen)
        {
            const std::string& call = app.menu.calls[m_menuSeen];
            if (call != "page 18" && call != "page 21")
                continue;
            const bool info = call == "page 18";
            pages.push_back(info ? Match().GetContinuePopupText().CStr()
                                 : std::string("warning ") + Match().GetFailPopupText().CStr());
            state->CloseOverlayPage();
            state->SetSubState(0);
            state->GetListener()->OnTutorialPopupClosed(info ? 0 : 1);
        }
    }

    // Frames until the application is asked for call, or about five minutes.
    bool FramesUntilApp(const std::string& call)
    {
        for (int i = 0; i < 3000; ++i)
        {
            if (std::find(app.calls.begin(), app.calls.end(), call) != app.calls.end())
                return true;
            if (!app.calls.empty())
                return false;
            Frame();
        }
        return false;
    }

    // Frames until the menu shows page, or about five minutes.
    bool FramesUntilMenuPage(const std::string& page)
    {
        const std::string call = "page " + page;
        for (int i = 0; i < 3000; ++i)
        {
            if (std::find(app.menu.calls.begin(), app.menu.calls.end(), call) != app.menu.calls.end())
                return true;
            Frame();
        }
        return false;
    }

    bool HudShowed(const std::string& line) const
    {
        return std::find(hudLog.begin(), hudLog.end(), line) != hudLog.end();
    }

    MatchFacade& Match() { return *state->GetMatch(); }

    ContentTestBed bed;
    FakeClock clock;
    FakeMatchApplication app;
    std::vector<std::string> hudLog;
    FakeTutorialProfile profile;
    RecordingHudViewSource source;
    GridHudScene scene;
    Hud hud{source};
    ScriptTrackers trackers{hud, hudLog, profile};
    HandPresentation presentation{hud};
    PlayStateServices services{&presentation, &trackers, nullptr, &hud, nullptr, nullptr};
    OwnerPtr<PlayState> state;
    uint32_t human = 0;
    bool autoContinue = true;
    // The lesson pages continued and the warnings closed, in order.
    std::vector<std::string> pages;

private:
    size_t m_menuSeen = 0;
};

using Steps = std::function<void(TutorialPlay&)>;

constexpr uint32_t kLastLevel = 11;

// The tiles of the person's at the start, in scan order.
std::vector<uint32_t> OwnTiles(MatchFacade& match, uint32_t player)
{
    std::vector<uint32_t> own;
    const MapGrid& grid = *match.GetMapGrid();
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
        if (IsPresent(*grid.TileByIndex(i)) && IsOwnedBy(*grid.TileByIndex(i), player))
            own.push_back(i);
    return own;
}
// Each turn's moves, each with every walker that may go, after what the
// person does first in every turn; the turn is ended between them.
void PlayTurns(TutorialPlay& t, const std::vector<std::vector<std::pair<uint32_t, uint32_t>>>& turns,
               const Steps& eachTurn = {})
{
    for (size_t turn = 0; turn < turns.size(); ++turn)
    {
        if (turn > 0)
            t.EndTurn();
        if (eachTurn)
            eachTurn(t);
        for (auto [from, to] : turns[turn])
            t.MoveAll(from, to);
    }
}
} // namespace

// Each level played by a person's steps from its first page to its end: the
// progress raised to the next level, which is asked for.
TEST_F(TutorialPlay, EachLessonPlaysToItsEnd)
{
    struct Case
    {
        const char* name;
        uint32_t level;
        Steps steps;
    } cases[] = {
        {"WalkInThePark", 0,
         [](TutorialPlay& t)
         {
             for (uint32_t tile : OwnTiles(t.Match(), t.human))
                 t.Hover(tile);
             t.Frames(100);
             t.EndTurn();
         }},
        {"TimeForAction", 1,
         [](TutorialPlay& t)
         {
             // All walkers up to the enemy in two turns, then its five
             // tiles taken over two more.
             PlayTurns(t, {{{17, 23}, {10, 17}, {9, 16}},
                           {{23, 31}, {17, 23}, {16, 22}},
                           {{31, 38}, {23, 30}, {22, 29}},
                           {{38, 39}, {30, 37}, {29, 36}},
                           {{39, 46}}});
         }},
        {"ALeapOfFaith", 2,
         [](TutorialPlay& t)
         {
             // The mainland's enemy taken on foot; the islands 54 and 50
             // reached by carrier from 32 and 30, a carrier each.
             PlayTurns(t, {{{17, 24}, {10, 17}, {9, 16}},
                           {{24, 32}, {17, 23}, {16, 22}},
                           {{23, 30}, {32, 54}},
                           {{22, 29}, {30, 50}}});
             EXPECT_EQ(t.Match().GetPlayer(t.human)->GetTaxis(), 1);
         }},
        {"MoneyVersusLand", 3,
         [](TutorialPlay& t)
         {
             for (int turn = 0; turn < 12; ++turn)
                 t.EndTurn();
         }},
        {"UndermineTheEnemy", 4,
         [](TutorialPlay& t)
         {
             // The harvesters on 30 and 31 stand next to the enemy on 37
             // and 38; one more on 32 reaches 39. The next harvest takes
             // the ground away under all three.
             t.Build("btnHarvester", 32);
             t.EndTurn();
             for (uint32_t enemy : {37u, 38u, 39u})
                 EXPECT_FALSE(IsPresent(*t.Match().GetMapGrid()->TileByIndex(enemy))) << enemy;
         }},
        {"TacticalSacrifice", 5, [](TutorialPlay& t) { t.Build("btnSelfDestruct", 61); }},
        {"Reinforcements", 7,
         [](TutorialPlay& t)
         {
             // Every turn the armory on 27 builds all it can, and the
             // walkers march east in a column, a tile a turn at the front;
             // the front takes 93 with its armory, then 94 and 104.
             PlayTurns(t,
                       {{{38, 49}, {27, 38}},
                        {{49, 60}, {38, 49}, {27, 49}},
                        {{60, 71}, {49, 60}, {27, 49}},
                        {{71, 82}, {60, 71}, {49, 60}, {27, 49}},
                        {{71, 82}, {60, 71}, {49, 60}, {27, 49}},
                        {{82, 93}, {71, 82}, {60, 71}, {27, 60}},
                        {{82, 94}, {93, 104}}},
                       [](TutorialPlay& t) { t.BuildAll("btnWalker", 27); });
         }},
        {"FireCannon", 8,
         [](TutorialPlay& t)
         {
             t.Fire(38, 72);
             t.Fire(38, 83);
         }},
        {"BuildAmmo", 10,
         [](TutorialPlay& t)
         {
             // A shell a turn, as the credits allow, fired the turn after:
             // twice at the walkers gathered on 104, then at the tile, which
             // takes the opponent's one-layer tiles around it down with it;
             // the last at the walkers on 90.
             for (uint32_t target : {104u, 104u, 104u, 90u})
             {
                 t.Build("btnAmmo", 71);
                 t.EndTurn();
                 t.Fire(71, target);
             }
         }},
        {"BuildCannon", 9,
         [](TutorialPlay& t)
         {
             t.Move(51, 61);
             t.EndTurn();
             t.Move(61, 60);
             t.Build("btnCannon", 60);
         }},
        {"MoreIsMore", 6,
         [](TutorialPlay& t)
         {
             // Armories away from the harvester on 38: on 26 and 28, and on
             // 15 and 16, taken first.
             t.Move(27, 16);
             t.Move(27, 15);
             for (uint32_t tile : {26u, 28u, 16u, 15u})
             {
                 t.Build("btnBarracks", tile);
                 t.EndTurn();
             }
         }},
        {"BuildCarrier", kLastLevel,
         [](TutorialPlay& t)
         {
             // A cannon on 71, once the credits allow, reaches both shores:
             // a shell a turn at the walkers on 37 and 38, then three each
             // at the armories' tiles 100 and 106 until they are gone.
             t.EndTurn();
             t.Build("btnCannon", 71);
             t.EndTurn(); // a cannon loads from the turn after it is built
             for (uint32_t target : {37u, 38u, 100u, 100u, 100u, 106u, 106u, 106u})
             {
                 t.Build("btnAmmo", 71);
                 t.EndTurn();
                 t.Fire(71, target);
             }
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        profile.progress = static_cast<int32_t>(c.level);
        Start(c.level);
        UntilTask();
        c.steps(*this);
        if (c.level == kLastLevel)
        {
            // The last lesson leaves for the trophy page and raises nothing.
            EXPECT_TRUE(FramesUntilMenuPage("20")) << ::testing::PrintToString(app.menu.calls);
            EXPECT_TRUE(app.calls.empty()) << ::testing::PrintToString(app.calls);
            EXPECT_EQ(profile.progress, static_cast<int32_t>(c.level));
            continue;
        }
        EXPECT_TRUE(FramesUntilApp("start level " + std::to_string(c.level + 1)))
            << ::testing::PrintToString(app.calls) << ::testing::PrintToString(hudLog)
            << ::testing::PrintToString(pages);
        EXPECT_EQ(profile.progress, static_cast<int32_t>(c.level + 1));
        EXPECT_TRUE(HudShowed("sound interface_tutorial_main_task"));
    }
}

// The first lesson's pages in order, its task's counter, and the end-turn
// button that does nothing until the last task.
TEST_F(TutorialPlay, TheIntroductionRunsToTheNextLevel)
{
    autoContinue = false;
    Start(0);
    EXPECT_EQ(Match().GetBuildMenu().GetEnabledButtons(), 1023u) << "not set before the level starts";
    autoContinue = true;
    UntilTask();
    EXPECT_EQ(pages, (std::vector<std::string>{"WelcomeToVantorr", "HigherGrounds"}));
    EXPECT_EQ(Match().GetBuildMenu().GetEnabledButtons(), 0u);
    EXPECT_FALSE(Match().IsEndTurnButtonEnabled());
    EXPECT_TRUE(HudShowed("task Label_TaskCheckTileHeightText||"));
    Button("btnEndTurn");
    EXPECT_EQ(Match().GetRoundCount(), 0u);

    const std::vector<uint32_t> own = OwnTiles(Match(), human);
    ASSERT_GT(own.size(), 1u);
    for (uint32_t tile : own)
    {
        Hover(tile);
        Hover(tile); // twice counts once
    }
    EXPECT_TRUE(HudShowed("result Label_TileHeightChecked " + std::to_string(own.size()) + "/" +
                          std::to_string(own.size())));
    EXPECT_TRUE(HudShowed("sound interface_tutorial_sub_task"));
    Frames(100);
    EXPECT_EQ(pages, (std::vector<std::string>{"WelcomeToVantorr", "HigherGrounds", "WalkInThePark",
                                               "TheUltimateGoal", "HighPacedTurnBased"}));
    EXPECT_TRUE(Match().IsEndTurnButtonEnabled());
    EndTurn();
    ASSERT_TRUE(FramesUntilApp("start level 1"));
    EXPECT_EQ(profile.progress, 1);
}

// An opponent's scripted turn plays through the game's actions and hands the
// turn back to the person; "btnReset" starts the level again.
TEST_F(TutorialPlay, TheOpponentsScriptedTurnPlaysAndTheLevelRestarts)
{
    Start(1);
    UntilTask();
    EXPECT_TRUE(HudShowed("task Label_TaskActionMoveWalkerText|Label_TaskActionMoveWalkerHowToTitle|"
                          "Label_TaskActionMoveWalkerHowToSteps"));
    ASSERT_EQ(Match().GetCurrentPlayer(), human);
    const uint32_t opponent = human == 0 ? 1 : 0;
    const size_t before = OwnTiles(Match(), opponent).size();
    EndTurn();
    ASSERT_EQ(Match().GetCurrentPlayer(), human) << "the scripted turn did not end";
    EXPECT_GT(OwnTiles(Match(), opponent).size(), before) << "the opponent expanded";

    Button("btnReset");
    ASSERT_TRUE(FramesUntilApp("start level 1"));
    EXPECT_NE(std::find(app.menu.calls.begin(), app.menu.calls.end(), "sound 1"), app.menu.calls.end());
}

// "Fire" pressed again while the shell is in the air is not lost: once the
// shell lands the cannon mode is back, not the move mode the shot asked for,
// and the second shell is fired as the first.
TEST_F(TutorialPlay, AModeButtonPressedWhileAShellFliesHoldsAfterItLands)
{
    profile.progress = 8;
    Start(8);
    UntilTask();
    Button("btnShoot");
    Click(38);
    PointAt(72);
    Frames(4);
    presentation.input.released.insert(InputAction::MouseLeft);
    Frames(2);
    ASSERT_FALSE(Idle()) << "the shell is in the air";
    EmitButton(hud.GetButtonSignals().rolledOver, String("btnShoot"));
    EmitButton(hud.GetButtonSignals().pressed, String("btnShoot"));
    EmitButton(hud.GetButtonSignals().released, String("btnShoot"));
    UntilIdle();
    Frames(5);
    EXPECT_EQ(Match().GetBuildMenu().GetPage(), InterfaceMode::kModeShoot);
    Click(38);
    PointAt(83);
    Frames(4);
    Click(83);
    EXPECT_TRUE(FramesUntilApp("start level 9")) << "both shells fired";
}

// Carriers spent while an island is still the enemy's: the HUD's fail
// popup, whose button starts the level again.
TEST_F(TutorialPlay, CarriersSpentLoseTheLevelAndItsFailPopupRestartsIt)
{
    profile.progress = 2;
    Start(2);
    UntilTask();
    // The second island's carrier and the last one spent going back.
    PlayTurns(*this, {{{17, 24}, {10, 17}, {9, 16}},
                      {{24, 32}, {17, 23}, {16, 22}},
                      {{23, 30}, {32, 54}},
                      {{30, 54}, {54, 32}}});
    Frames(100);
    EXPECT_EQ(Match().GetPlayer(human)->GetTaxis(), 0);
    EXPECT_TRUE(HudShowed("fail Label_FailPopupMoreEnemyIslandsThanCarriersLeftText"))
        << ::testing::PrintToString(hudLog);
    EXPECT_TRUE(HudShowed("sound interface_tutorial_fail_alert"));
    EXPECT_TRUE(app.calls.empty()) << "the level waits for the popup's button";

    Button("btnCenter");
    EXPECT_TRUE(FramesUntilApp("start level 2")) << ::testing::PrintToString(app.calls);
    EXPECT_EQ(profile.progress, 2);
}
