#include "game/app/AppFacade.h"
#include "game/app/AppImpl.h"
#include "game/app/StartupPhases.h"
#include "game/app/match/PlayStateFactory.h"
#include "game/app/system/PlatformServices.h"
#include "game/match/turns/RoomSettings.h"
#include "game/progress/PlayerProgress.h"
#include "game/progress/ProgressTables.h"

#include "Core/FatalError.h"
#include "Core/Random.h"
#include "DebugText/DebugFont.h"
#include "DebugText/DebugText.h"
#include "Input/InputManager.h"
#include "Rendering/RenderDevice.h"
#include "fakes/FakeAppSubsystems.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeInputDevice.h"
#include "fakes/FakePadSource.h"
#include "fakes/FakeStore.h"
#include "fakes/RecordProfileManager.h"
#include "fakes/RecordingGpuDevice.h"
#include "platform/os/CrtRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

std::vector<int32_t> g_fatalCodes;

int RecordFatalError(int32_t code, const char*)
{
    g_fatalCodes.push_back(code);
    return 0;
}

// The application object over fake subsystems, a fake store and a clock that
// moves only when a frame says so; no render device.
class AppStateTest : public testing::Test
{
protected:
    AppStateTest()
    {
        g_fatalCodes.clear();
        m_previousHandler = SetFatalErrorHandler(&RecordFatalError);
        SetStoreForTesting(&m_store);
        InputManager::Create(nullptr, &m_pads);
        m_app = OwnerPtr<AppFacade>(new AppFacade(nullptr, nullptr, String("VIRErer.Test"), &m_ui,
                                                  WindowSize{800, 600}, m_subsystems));
        m_keyboard = new FakeInputDevice(DeviceKind::Keyboard, 106, 0);
        m_mouse = new FakeInputDevice(DeviceKind::Mouse, 3, 3);
        InputManager::Get()->AddDevice(m_keyboard);
        InputManager::Get()->AddDevice(m_mouse);
    }

    ~AppStateTest() override
    {
        m_app.Reset();
        InputManager::Destroy();
        SetStoreForTesting(nullptr);
        SetFatalErrorHandler(m_previousHandler);
    }

    // One main-loop iteration after `seconds` have passed.
    void Frame(double seconds = 1.0 / 60.0)
    {
        m_clock.Advance(seconds);
        m_store.RunCallbacks();
        m_app->Update();
        m_app->Render();
    }

    // Frames of `seconds` until the predicate holds, at most `limit` of them.
    template <class Predicate> int FramesUntil(Predicate done, double seconds, int limit)
    {
        int frames = 0;
        while (!done() && frames < limit)
        {
            Frame(seconds);
            ++frames;
        }
        return frames;
    }

    void ReachLogo()
    {
        Frame();
        m_subsystems.content.Finish();
        m_store.AnswerAll(Platform::StoreResult::Ok);
        FramesUntil([this] { return m_app->GetStartupPhase() == StartupPhase::Logo; }, 1.0 / 60.0, 10);
        ASSERT_EQ(m_app->GetStartupPhase(), StartupPhase::Logo);
    }

    void ReachFrontEnd()
    {
        ReachLogo();
        Click();
        m_subsystems.intro.playing = false;
        FramesUntil([this] { return m_app->GetAppState() == AppState::FrontEnd; }, 1.0 / 60.0, 10);
        ASSERT_EQ(m_app->GetAppState(), AppState::FrontEnd);
    }

    // A left click: pressed in one frame, released in the next.
    void Click()
    {
        m_mouse->Press(0);
        Frame();
        m_mouse->Release(0);
        Frame();
    }

    FakeClock m_clock;
    FakeStore m_store;
    FakePadSource m_pads;
    FakeUiManager m_ui;
    FakeAppSubsystems m_subsystems;
    OwnerPtr<AppFacade> m_app;
    FakeInputDevice* m_keyboard = nullptr;
    FakeInputDevice* m_mouse = nullptr;
    FatalErrorHandler m_previousHandler = nullptr;
};

TEST_F(AppStateTest, StartUpWaitsForEachThingInTurnThenShowsTheLogoAndTheIntro)
{
    m_subsystems.audio.properties.masterVolume = 0.9f;
    m_subsystems.audio.properties.soundVolume = 0.5f;
    m_subsystems.audio.properties.wave1dBank = "wave1d.fsb";
    m_subsystems.content.volumeRatio = 0.5f;
    EXPECT_EQ(m_subsystems.content.package, "VIRErer.Test");
    EXPECT_EQ(m_ui.loadedPaths.at(0), "loadingScreen\\loadingScreen");

    Frame();
    EXPECT_EQ(m_app->GetStartupPhase(), StartupPhase::WaitForContent);

    // Content in, but a sound container still reads: still phase 0.
    m_subsystems.audio.containersBusy = true;
    m_subsystems.content.Finish();
    Frame();
    EXPECT_EQ(m_app->GetStartupPhase(), StartupPhase::WaitForContent);
    EXPECT_EQ(m_subsystems.content.processed, 1);

    m_subsystems.audio.containersBusy = false;
    m_subsystems.audio.pendingOpens = true;
    Frame();
    EXPECT_EQ(m_app->GetStartupPhase(), StartupPhase::WaitForSoundBanks);
    EXPECT_EQ(m_subsystems.audio.indexings, 1);
    EXPECT_FLOAT_EQ(m_subsystems.audio.master, 0.9f);
    EXPECT_FLOAT_EQ(m_subsystems.audio.sound, 0.25f);
    EXPECT_EQ(m_subsystems.audio.banks.size(), 3u);
    EXPECT_EQ(m_subsystems.audio.banks[0], "wave1d.fsb");

    Frame();
    EXPECT_EQ(m_app->GetStartupPhase(), StartupPhase::WaitForSoundBanks);
    EXPECT_GT(m_subsystems.audio.polls, 0);
    EXPECT_FALSE(m_subsystems.menu.movieLoadStarted);

    m_subsystems.audio.pendingOpens = false;
    Frame();
    EXPECT_EQ(m_app->GetStartupPhase(), StartupPhase::WaitForStats);
    EXPECT_TRUE(m_subsystems.menu.movieLoadStarted);
    EXPECT_TRUE(m_ui.hudLoadStarted);

    m_ui.hudLoaded = false;
    m_store.AnswerAll(Platform::StoreResult::Ok);
    Frame();
    EXPECT_EQ(m_app->GetStartupPhase(), StartupPhase::WaitForUiMovies);
    EXPECT_EQ(m_app->GetStatsResult(), static_cast<int32_t>(Platform::StoreResult::Ok));
    Frame();
    EXPECT_EQ(m_app->GetStartupPhase(), StartupPhase::WaitForUiMovies);

    m_ui.hudLoaded = true;
    Frame();
    EXPECT_EQ(m_app->GetStartupPhase(), StartupPhase::Logo);
    EXPECT_EQ(m_ui.Movie().calls.back(), "_root.gotoAndStop(logoScreen)");

    // The logo runs for about 8 s of 60 Hz frames, then the intro starts.
    const int frames =
        FramesUntil([this] { return m_app->GetAppState() != AppState::Startup; }, 1.0 / 60.0, 2000);
    EXPECT_NEAR(frames / 60.0, 8.0, 0.1);
    EXPECT_EQ(m_app->GetAppState(), AppState::Intro);
    EXPECT_EQ(m_app->GetImpl().GetStartupPhases().GetLogoFrame(), 185u);
    EXPECT_EQ(m_subsystems.intro.opened, "rir_intro_movie");
    EXPECT_EQ(m_subsystems.profilesCreated, 1);
    EXPECT_TRUE(g_fatalCodes.empty());

    // The intro ends: the front end's pages are made and shown.
    m_subsystems.intro.playing = false;
    Frame();
    EXPECT_EQ(m_app->GetAppState(), AppState::FrontEnd);
    EXPECT_TRUE(m_subsystems.menu.pagesCreated);
    EXPECT_TRUE(m_subsystems.menu.active);
    EXPECT_EQ(m_subsystems.menu.musicPlays, 1);
    EXPECT_EQ(m_subsystems.intro.closes, 1);
}

TEST_F(AppStateTest, AClickSkipsTheLogoAndASecondOneTheIntro)
{
    ReachLogo();
    Click();
    EXPECT_EQ(m_app->GetAppState(), AppState::Intro);
    EXPECT_LT(m_app->GetImpl().GetStartupPhases().GetLogoFrame(), 185u);

    // The intro still plays; a click skips it.
    Click();
    Frame();
    EXPECT_EQ(m_app->GetAppState(), AppState::FrontEnd);
}

// The intro's skip keys, Space and Escape, each skip it with one press.
class AppStateSkipKeyTest : public AppStateTest, public ::testing::WithParamInterface<uint32_t>
{
};

TEST_P(AppStateSkipKeyTest, OnePressSkipsTheIntro)
{
    ReachLogo();
    Click();
    ASSERT_EQ(m_app->GetAppState(), AppState::Intro);
    m_keyboard->Press(GetParam());
    Frame();
    Frame();
    EXPECT_EQ(m_app->GetAppState(), AppState::FrontEnd);
}

INSTANTIATE_TEST_SUITE_P(SpaceAndEscape, AppStateSkipKeyTest, ::testing::Values(6u, 5u));

// The application's frame clock bounds the start-up waits (each wait on its
// own: StartupPhasesTest).
TEST_F(AppStateTest, EveryStartUpWaitIsBounded)
{
    // Statistics that never come: the splash learns of the time-out.
    Frame();
    m_subsystems.content.Finish();
    FramesUntil([this] { return m_app->GetStartupPhase() == StartupPhase::WaitForStats; }, 0.1, 10);
    FramesUntil([this] { return m_app->GetStartupPhase() != StartupPhase::WaitForStats; }, 1.0, 40);
    EXPECT_EQ(m_app->GetStartupPhase(), StartupPhase::WaitForUiMovies);
    EXPECT_EQ(m_app->GetStatsResult(), static_cast<int32_t>(Platform::StoreResult::TimedOut));
    EXPECT_TRUE(g_fatalCodes.empty());

    // UI movies that never load: the content cannot be used.
    m_ui.hudLoaded = false;
    FramesUntil([] { return !g_fatalCodes.empty(); }, 1.0, 40);
    EXPECT_EQ(g_fatalCodes, std::vector<int32_t>{1});
    EXPECT_EQ(m_app->GetStartupPhase(), StartupPhase::WaitForUiMovies);
}

TEST_F(AppStateTest, StartUpDrawsAtMostThirtyFramesASecond)
{
    Frame(0.01);
    EXPECT_TRUE(m_app->IsFrameRendered());
    Frame(0.01);
    EXPECT_FALSE(m_app->IsFrameRendered());
    Frame(0.01);
    EXPECT_FALSE(m_app->IsFrameRendered());
    Frame(0.015);
    EXPECT_TRUE(m_app->IsFrameRendered()); // 1/30 s after the last drawn frame

    // Past start-up every frame is drawn.
    ReachFrontEnd();
    Frame(0.001);
    EXPECT_TRUE(m_app->IsFrameRendered());
    Frame(0.001);
    EXPECT_TRUE(m_app->IsFrameRendered());
}

// Debug text (the developer page, the computer's timing line) is queued while
// a frame is drawn; the frame draws it by its end instead of leaving it queued
// to pile up frame after frame, unseen.
TEST_F(AppStateTest, DebugTextQueuedBeforeAFramesEndIsDrawnByIt)
{
    auto* gpu = new RecordingGpuDevice();
    DeviceSettings settings;
    settings.width = 320;
    settings.height = 240;
    RenderDevice device(settings, OwnerPtr<Platform::GpuDevice>(gpu));
    const FatalMessageHandler previousMessage = GetFatalMessageHandler();
    CreateDebugFont(&device, 0, 1);
    DrawDebugText(String("Debug"), ColourRgb{1.0f, 1.0f, 1.0f}, 0.6f, 0.0f, 0.0f, 0, 0, 1.0f, 1.0f, 0, 0);
    EXPECT_EQ(GetDebugFont()->GetQueuedVertices().Size(), 5u * 6u);
    gpu->TakeLog();
    Frame();
    ASSERT_TRUE(m_app->IsFrameRendered());
    EXPECT_TRUE(GetDebugFont()->GetQueuedVertices().IsEmpty());
    const std::vector<std::string> drawn = gpu->TakeLog();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "draw up 10 " + std::to_string(sizeof(DebugFontVertex))),
              drawn.end());
    DestroyDebugFont();
    SetFatalMessageHandler(previousMessage);
}

TEST_F(AppStateTest, AMatchIsEnteredAndLeftThroughTheStates)
{
    ReachFrontEnd();
    MenuRecord& menu = m_subsystems.menu;
    FakeMatchFactory& matches = m_subsystems.matches;

    m_app->StartLevel(3);
    EXPECT_EQ(matches.levels, std::vector<uint32_t>{3});
    EXPECT_EQ(m_app->GetAppState(), AppState::FrontEnd);
    Frame();
    EXPECT_EQ(m_app->GetAppState(), AppState::InMatch);
    EXPECT_FALSE(menu.active);
    EXPECT_EQ(menu.musicStops, 1);
    Frame();
    EXPECT_GE(matches.match.updates, 1);
    EXPECT_TRUE(m_app->IsInMatch());

    // The match is heard from its camera, wherever the camera goes.
    m_subsystems.worldViews.camera.position = Vector3(4.0f, 30.0f, -8.0f);
    Frame();
    EXPECT_EQ(m_subsystems.audio.listener.y, 30.0f);
    m_subsystems.worldViews.camera.position = Vector3(-2.0f, 25.0f, 6.0f);
    Frame();
    EXPECT_EQ(m_subsystems.audio.listener.x, -2.0f);
    EXPECT_EQ(m_subsystems.audio.listener.z, 6.0f);

    // Leaving: a level asked for during the tear-down is ignored.
    m_app->ReturnToMainMenu();
    EXPECT_EQ(m_app->GetAppState(), AppState::LeaveToMainMenu);
    m_app->StartLevel(5);
    EXPECT_EQ(matches.levels.size(), 1u);
    Frame();
    EXPECT_EQ(m_app->GetAppState(), AppState::FrontEnd);
    EXPECT_EQ(m_subsystems.worldViews.unloads, 1);
    EXPECT_EQ(matches.match.deleted, 1);
    EXPECT_FALSE(m_app->IsInMatch());
    const int listenerUpdates = m_subsystems.audio.listenerUpdates;
    Frame();
    EXPECT_EQ(m_subsystems.audio.listenerUpdates, listenerUpdates) << "no match, no camera to follow";
    EXPECT_TRUE(menu.active);
    EXPECT_EQ(menu.pages.back(), kPageMainMenu);

    // In the front end the same requests switch pages at once.
    m_app->GoToCredits();
    EXPECT_EQ(menu.pages.back(), kPageCredits);
    EXPECT_EQ(m_app->GetAppState(), AppState::FrontEnd);
}

// The room a match returns to is the application's until the game-room page
// takes it.
TEST_F(AppStateTest, AMatchReturnsToItsGameRoom)
{
    ReachFrontEnd();
    m_app->StartLevel(0);
    Frame();
    ASSERT_EQ(m_app->GetAppState(), AppState::InMatch);

    OwnerPtr<RoomSettings> room(new RoomSettings());
    room->mapId = 4;
    MatchApplication& application = *m_app;
    application.ReturnToGameRoom(static_cast<OwnerPtr<RoomSettings>&&>(room));
    EXPECT_EQ(m_app->GetAppState(), AppState::LeaveToGameRoom);
    Frame();
    EXPECT_EQ(m_app->GetAppState(), AppState::FrontEnd);
    EXPECT_EQ(m_subsystems.menu.returnRooms, std::vector<int32_t>{4});
    EXPECT_EQ(m_subsystems.menu.pages.back(), kPageGameRoom);
    EXPECT_EQ(m_subsystems.matches.match.deleted, 1);
}

// No play state is made before the level tables are loaded, nor for a start
// record without a room.
TEST_F(AppStateTest, ThePlayStateFactoryMakesNoMatchWithoutLevels)
{
    PlayStateFactory factory;
    MatchStartInfo start;
    EXPECT_FALSE(factory.CreateRoomMatch(*m_app, start, GameModeRecord()));
    start.room.Reset(new RoomSettings());
    start.room->slots[0].occupied = true;
    EXPECT_FALSE(factory.CreateRoomMatch(*m_app, start, GameModeRecord()));
    EXPECT_FALSE(factory.CreateLevelMatch(*m_app, 0));
    EXPECT_EQ(factory.GetDayNightCycleDuration(), 0.0f);
}

// A match's own seat carries the title the profile's player shows, as the
// game room's seat does; none without a profile or a selection.
TEST_F(AppStateTest, ThePlayStateFactoryGivesTheProfilesSelectedTitle)
{
    PlayStateFactory factory;
    int32_t title = -7;
    EXPECT_FALSE(factory.GetSelectedTitle(title));
    PlayerProgress progress{ProgressTables()};
    RecordProfileManager profile(progress);
    EXPECT_FALSE(factory.GetSelectedTitle(title));
    progress.SetSelectedTitle(5);
    progress.SetTitleSelected(true);
    ASSERT_TRUE(factory.GetSelectedTitle(title));
    EXPECT_EQ(title, 5);
}

TEST_F(AppStateTest, AnInvitationDuringAMatchLeavesItAndIsHandledBeforeTheMainMenu)
{
    ReachFrontEnd();
    m_app->StartLevel(0);
    Frame();
    ASSERT_EQ(m_app->GetAppState(), AppState::InMatch);

    // As an invitation handed over by a second start arrives.
    m_app->OnLobbyJoinRequested(77);
    Frame();
    EXPECT_EQ(m_subsystems.matches.match.leaves, 1);

    // The play state leaves by asking for the main menu.
    m_subsystems.menu.pages.clear();
    m_app->ReturnToMainMenu();
    Frame();
    EXPECT_EQ(m_subsystems.menu.pages, (std::vector<uint32_t>{kPageAcceptInvite, kPageMainMenu}));
    EXPECT_EQ(m_app->GetPendingJoin(), PendingJoin::None);
    EXPECT_EQ(m_app->GetLobbyToJoin(), 77u);
}

// The match may hold a join back from within its own update (a step that must
// not be interrupted); it is not asked to leave in that frame.
TEST_F(AppStateTest, AJoinHeldByTheMatchsUpdateDoesNotLeaveIt)
{
    ReachFrontEnd();
    m_app->StartLevel(0);
    Frame();
    ASSERT_EQ(m_app->GetAppState(), AppState::InMatch);

    bool hold = true;
    m_subsystems.matches.match.onUpdate = [this, &hold] { m_app->SetJoinOnHold(hold); };
    m_app->SetPendingJoin(PendingJoin::Lobby);
    Frame();
    Frame();
    EXPECT_EQ(m_subsystems.matches.match.leaves, 0);

    hold = false;
    Frame();
    EXPECT_EQ(m_subsystems.matches.match.leaves, 1);
    m_subsystems.matches.match.onUpdate = nullptr;
}

TEST_F(AppStateTest, AJoinOnHoldWaitsInTheFrontEnd)
{
    ReachFrontEnd();
    m_subsystems.menu.pages.clear();
    m_app->SetJoinOnHold(true);
    m_app->SetPendingJoin(PendingJoin::Lobby);
    Frame();
    Frame();
    EXPECT_TRUE(m_subsystems.menu.pages.empty());
    m_app->SetJoinOnHold(false);
    Frame();
    EXPECT_EQ(m_subsystems.menu.pages, std::vector<uint32_t>{kPageAcceptInvite});
    EXPECT_EQ(m_app->GetPendingJoin(), PendingJoin::None);
}

TEST_F(AppStateTest, ALevelThatCannotBeBuiltReturnsToTheMainMenu)
{
    ReachFrontEnd();
    m_app->StartLevel(0);
    Frame();
    ASSERT_EQ(m_app->GetAppState(), AppState::InMatch);
    m_subsystems.matches.buildable = false;
    m_app->StartLevel(9);
    EXPECT_EQ(m_app->GetAppState(), AppState::ReplaceLevel);
    Frame();
    EXPECT_EQ(m_app->GetAppState(), AppState::FrontEnd);
    EXPECT_FALSE(m_app->IsInMatch());
    EXPECT_EQ(m_subsystems.menu.pages.back(), kPageMainMenu);
    EXPECT_TRUE(m_subsystems.menu.active);
}

TEST_F(AppStateTest, AnOnlineMatchDrawsItsThemeAndStartTimeFromTheSharedSeed)
{
    ReachFrontEnd();
    ASSERT_NE(m_subsystems.matchStartHandler, nullptr);
    MatchStartInfo* info = new MatchStartInfo();
    info->seed = 4242;
    m_subsystems.matchStartHandler->OnMatchStart(info);
    EXPECT_EQ(m_app->GetPendingJoin(), PendingJoin::OnlineMatch);
    Frame();

    Platform::SeedRand(4242);
    const int theme = RandomInt(0, 2);
    const float startTime = RandomFloat(0.0f, 600.0f);
    ASSERT_EQ(m_subsystems.matches.modes.size(), 1u);
    EXPECT_EQ(m_subsystems.matches.modes[0].gameMode, 1u);
    EXPECT_EQ(m_subsystems.matches.modes[0].visualTheme, static_cast<uint32_t>(theme));
    EXPECT_FLOAT_EQ(m_subsystems.matches.modes[0].dayNightCycleOffset, startTime);
    Frame();
    EXPECT_EQ(m_app->GetAppState(), AppState::InMatch);
}

} // namespace
