// The real game on a fresh profile, driven by a scripted hand from the main
// menu into the campaign: the tutorial offer declined, the first map, its
// story's introduction and the match it starts.

#include "fakes/ScopedTempFolder.h"
#include "game/app/shell/GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using std::chrono::minutes;

constexpr const char* kCampaignScript = R"(key Space until btnSinglePlayer
click btnSinglePlayer
click frmLargeCustomDialog.btnLeft
click maps.map1
click storyPopup.btnContinue
)";
} // namespace

TEST(CampaignProgram, FirstMapThroughItsStoryIntoTheMatch)
{
    ScopedTempFolder home;
    std::ofstream(home.Path() + "/play.script") << kCampaignScript;
    GameProcess game(home.Path(), "",
                     {"Fullscreen=0", "ScreenWidth=320", "ScreenHeight=240", "DevInputScript=play.script"},
                     ExitCheck::Leaks, home.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("menu: campaign page", minutes(3))) << game.Output();
    ASSERT_TRUE(game.WaitFor("Vantorr: match started", minutes(2))) << game.Output();
    const size_t started = game.Output().find("Vantorr: match started");
    ASSERT_TRUE(game.WaitFor("menu: campaign story page", minutes(2), started)) << game.Output();
    ASSERT_TRUE(game.WaitFor("menu: the campaign story lets the match begin", minutes(2))) << game.Output();
    ASSERT_TRUE(game.WaitFor("input script: done", minutes(1))) << game.Output();
    EXPECT_EQ(game.Terminate(minutes(1)), 0) << game.Output();
    EXPECT_NE(game.Output().find("Vantorr: shut down"), std::string::npos) << game.Output();
    EXPECT_EQ(game.Output().find("script stopped"), std::string::npos) << game.Output();
}
