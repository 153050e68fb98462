// Tutorial levels played headless through the real play state, its
// sequencers and the game's actions, with the level's script listening: the
// pages the script opens are answered as their buttons would be, time runs
// on a fake clock, the HUD and the menu are recorded.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AuthoredTutorial.h"
#include "TutorialTestBed.h"
#include "game/actions/GameActionFactory.h"
#include "game/actions/sequencing/GameActionSequencerSet.h"
#include "game/actions/services/ActionServices.h"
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
#include "game/progress/tutorial/TutorialBoard.h"
#include "game/progress/tutorial/TutorialScripts.h"

#include <gtest/gtest.h>

namespace
{
// Installs its own GameActionFactory for as long as it lives and hands the previous factory back
// on destruction, so actions created during the test go through this one.
class Presentation : public MatchPresentation
{
public:
    Presentation() { previous = SetActionFactory(&actions); }
    ~Presentation() override { SetActionFactory(previous); }

    SharedPtr<WorldView> CreateWorldView(GameContext&, MatchHud&) override
    {
        return SharedPtr<WorldView>(new NullWorldView());
    }
    // The sequencers share the installed factory, so the opponent's scripted commands run as real
    // game actions.
    OwnerPtr<ActionSequencerSet> CreateSequencers(GameContext& context, uint32_t playerCount,
                                                  MatchMessageSender& sender) override
    {
        return OwnerPtr<ActionSequencerSet>(
            new GameActionSequencerSet(context, playerCount, sender, actions));
    }
    OwnerPtr<InterfaceModeTable> CreateInterfaceModes(GameContext&) override
    {
        return OwnerPtr<InterfaceModeTable>(new FakeInterfaceModes());
    }
    OwnerPtr<Soundtrack> CreateSoundtrack() override { return OwnerPtr<Soundtrack>(new NullSoundtrack()); }
    OwnerPtr<ContactTracker> CreateContactTracker() override
    {
        return OwnerPtr<ContactTracker>(new NullContactTracker());
    }

    // Declared before actions, which is built from it, so members are constructed in the needed
    // order.
    ActionServices services;
    GameActionFactory actions{services};
    ActionFactory* previous = nullptr;
};

// The tutorial script of the level, on the recorded HUD and the test's profile.
class ScriptTrackers : public MatchTrackers
{
public:
    // Holds references only, so the log and profile must outlive it; in TutorialPlay both are
    // declared before it.
    ScriptTrackers(std::vector<std::string>& hudLog, FakeTutorialProfile& profile)
        : m_hudLog(hudLog), m_profile(profile)
    {
    }
    // No other trackers are made, so the level's script is the only tracker listening to the
    // match.
    SharedPtr<GameEventListener> CreateMapUnlockTracker(GameContext&) override { return {}; }
    SharedPtr<GameEventListener> CreateAchievementTrackers(GameContext&) override { return {}; }
    SharedPtr<GameEventListener> CreateTitleTrackers(GameContext&) override { return {}; }
    // Calls the free function with the same name, qualified with ::, so this override does not
    // call itself.
    SharedPtr<GameEventListener> CreateTutorialScript(GameContext& context, uint32_t level) override
    {
        return ::CreateTutorialScript(context, level,
                                      OwnerPtr<TutorialHud>(new RecordingTutorialHud(m_hudLog)), &m_profile);
    }

private:
    std::vector<std::string>& m_hudLog;
    FakeTutorialProfile& m_profile;
};

class TutorialPlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadAuthoredContent(bed);
        RegisterEventProperties();
        // With no save starting, a completed level must still move on, as the introduction test
        // expects.
        profile.saveStarts = false;
    }

    // Drops the play state while the fixture's presentation, trackers and app it uses still exist.
    void TearDown() override { state.Reset(); }

    // Any earlier play state is dropped first, and the app's call logs are cleared after starting,
    // so the checks see only calls made once the level runs.
    void Start(uint32_t level)
    {
        state.Reset();
        TutorialRoom room;
        ASSERT_TRUE(MakeAuthoredTutorialRoom(level, room));
        state = MakeOwned<PlayState>(room.mode, 0u, level, services);
        state->StartFromRoom(&app, room.room, room.order, room.localSlot, true, 0, 0, room.localSlot, level);
        ASSERT_NE(state->GetMatch(), nullptr);
        human = FindLocalUserPlayer(*state->GetMatch());
        app.menu.calls.clear();
        app.calls.clear();
    }

    // One frame of 0.1 s.
    void Frame()
    {
        // 600 frames of 0.1 s make the minute of match time the waiting helpers allow.
        clock.Advance(0.1);
        state->Update();
    }

    // Frames until the menu shows page (counting from the last check), or
    // about a minute of match time.
    bool FramesUntilPage(uint32_t page)
    {
        const std::string wanted = "page " + std::to_string(page);
        for (int i = 0; i < 600; ++i)
        {
            // The search starts past the last found page, so waiting twice for page 18 needs two
            // separate openings of it, as when the two welcome pages follow each other.
            if (std::find(app.menu.calls.begin() + static_cast<long>(m_menuSeen), app.menu.calls.end(),
                          wanted) != app.menu.calls.end())
            {
                m_menuSeen = app.menu.calls.size();
                return true;
            }
            Frame();
        }
        return false;
    }

    // Unlike FramesUntilPage, this searches the whole log, so a call made earlier also counts.
    bool FramesUntilApp(const std::string& call)
    {
        for (int i = 0; i < 600; ++i)
        {
            if (std::find(app.calls.begin(), app.calls.end(), call) != app.calls.end())
                return true;
            Frame();
        }
        return false;
    }

    // The info page's continue button, as the page carries it out.
    void Continue()
    {
        // The three steps are taken in the order the page's own continue button takes them.
        state->CloseOverlayPage();
        state->SetSubState(0);
        state->GetListener()->OnTutorialPopupClosed(0);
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
    // Refers to hudLog and profile, declared above, so both exist when it is built.
    ScriptTrackers trackers{hudLog, profile};
    Presentation presentation;
    // Only the presentation and trackers are provided; the remaining services are null.
    PlayStateServices services{&presentation, &trackers, nullptr, nullptr, nullptr, nullptr};
    OwnerPtr<PlayState> state;
    uint32_t human = 0;

private:
    size_t m_menuSeen = 0;
};
} // namespace

// The first lesson from its welcome page to the next level: the pages in
// order, every tile of the person checked, his turn ended, the progress
// raised and the next level asked for although no save could start.
TEST_F(TutorialPlay, TheIntroductionRunsToTheNextLevel)
{
    Start(0);
    // Checked before the pages close, to show the level sets the build menu only afterwards.
    EXPECT_EQ(Match().GetBuildMenu().GetEnabledButtons(), 1023u) << "not set before the level starts";
    for (const char* frame : {"WelcomeToVantorr", "HigherGrounds"})
    {
        // Every info page of the lesson opens as menu page 18.
        ASSERT_TRUE(FramesUntilPage(18)) << frame;
        EXPECT_STREQ(Match().GetContinuePopupText().CStr(), frame);
        Continue();
    }
    EXPECT_EQ(Match().GetBuildMenu().GetEnabledButtons(), 0u);
    EXPECT_FALSE(Match().IsEndTurnButtonEnabled());
    EXPECT_TRUE(HudShowed("task Label_TaskCheckTileHeightText||"));

    const MapGrid& grid = *Match().GetMapGrid();
    std::vector<uint32_t> own;
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
        if (IsPresent(*grid.TileByIndex(i)) && IsOwnedBy(*grid.TileByIndex(i), human))
            own.push_back(i);
    // At least two tiles, so the result line's count shows that each check was counted.
    ASSERT_GT(own.size(), 1u);
    for (uint32_t tile : own)
    {
        state->GetListener()->OnTileHeightChecked(tile);
        // The repeated check must not raise the count: with n own tiles the line reads n/n.
        state->GetListener()->OnTileHeightChecked(tile); // twice counts once
    }
    EXPECT_TRUE(HudShowed("result Label_TileHeightChecked " + std::to_string(own.size()) + "/" +
                          std::to_string(own.size())));
    EXPECT_TRUE(HudShowed("sound interface_tutorial_sub_task"));

    for (const char* frame : {"WalkInThePark", "TheUltimateGoal", "HighPacedTurnBased"})
    {
        ASSERT_TRUE(FramesUntilPage(18)) << frame;
        EXPECT_STREQ(Match().GetContinuePopupText().CStr(), frame);
        Continue();
    }
    EXPECT_TRUE(Match().IsEndTurnButtonEnabled());
    // Ending the turn finishes the lesson; without a save starting, the next level is asked for
    // within the frame limit.
    state->GetListener()->OnEndTurnPressed();
    ASSERT_TRUE(FramesUntilApp("start level 1"));
    EXPECT_TRUE(HudShowed("sound interface_tutorial_main_task"));
    EXPECT_EQ(profile.progress, 1);
}

// An opponent's scripted turn plays through the game's actions and hands the
// turn back to the person; "btnReset" starts the level again.
TEST_F(TutorialPlay, TheOpponentsScriptedTurnPlaysAndTheLevelRestarts)
{
    Start(1);
    for (int page = 0; page < 3; ++page)
    {
        ASSERT_TRUE(FramesUntilPage(18)) << page;
        Continue();
    }
    EXPECT_TRUE(HudShowed("task Label_TaskActionMoveWalkerText|Label_TaskActionMoveWalkerHowToTitle|"
                          "Label_TaskActionMoveWalkerHowToSteps"));
    ASSERT_EQ(Match().GetCurrentPlayer(), human);
    // Counts ownership only, without checking that the tile is present.
    auto owned = [this](uint32_t player)
    {
        uint32_t count = 0;
        const MapGrid& grid = *Match().GetMapGrid();
        for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
            count += IsOwnedBy(*grid.TileByIndex(i), player) ? 1 : 0;
        return count;
    };
    const uint32_t opponent = human == 0 ? 1 : 0;
    const uint32_t before = owned(opponent);
    state->GetListener()->OnEndTurnPressed();
    bool backToPerson = false;
    for (int i = 0; i < 600 && !backToPerson; ++i)
    {
        Frame();
        // The round count must have moved on, so the person being current at the start does not
        // end the wait.
        backToPerson = Match().GetRoundCount() > 0 && Match().GetCurrentPlayer() == human;
    }
    ASSERT_TRUE(backToPerson) << "the scripted turn did not end";
    EXPECT_GT(owned(opponent), before) << "the opponent expanded";

    // The reset button must start the same level again and play menu sound 1.
    state->GetListener()->OnHudButton(String("btnReset"));
    ASSERT_TRUE(FramesUntilApp("start level 1"));
    EXPECT_NE(std::find(app.menu.calls.begin(), app.menu.calls.end(), "sound 1"), app.menu.calls.end());
}
