// The real game on a fresh profile, driven by a scripted hand from the main
// menu into the campaign: the tutorial offer declined, the first map, its
// story's introduction and the match it starts; and that match won, through
// the story's ending and the results back to the campaign map.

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
using std::chrono::seconds;

constexpr const char* kCampaignScript = R"(key Space until btnSinglePlayer
click btnSinglePlayer
click frmLargeCustomDialog.btnLeft
click maps.map1
click storyPopup.btnContinue
)";
// The person's turn: once it takes input, F11 opens the developer menu
// (DevDeveloperMenu), Down walks its cursor to "Kill all other players" (row
// 8) and Enter kills them, so the match is won for certain. Then the story's
// ending and its results, each left with Continue. The menu comes back at the
// match's end still showing the introduction's popup for a moment, so the
// first Continue may land before the ending shows; a third click covers that
// and otherwise finds no popup on the map, which ends the script.
std::string WinScript()
{
    std::string anyTile = "move tile 0";
    for (int i = 1; i <= 120; ++i)
        anyTile += "|" + std::to_string(i);
    return std::string(kCampaignScript) + anyTile + " 600\n" +
           "key F11 until debugRow0|debugRow1\n"
           "key Down until debugRow8\n"
           "key Return\n"
           "click storyPopup.btnContinue 600\n"
           "click storyPopup.btnContinue\n"
           "click storyPopup.btnContinue 20\n";
}

size_t FindAfter(const std::string& text, const std::string& part, size_t from)
{
    return from == std::string::npos ? std::string::npos : text.find(part, from);
}

} // namespace

TEST(CampaignProgram, FirstMapThroughItsStoryIntoTheMatch)
{
    ScopedTempFolder home;
    std::ofstream(home.Path() + "/play.script") << kCampaignScript;
    GameProcess game(home.Path(), "",
                     {"Fullscreen=0", "ScreenWidth=320", "ScreenHeight=240", "DevInputScript=play.script"},
                     ExitCheck::Leaks, home.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("menu: campaign page", kStartUpLimit)) << game.Output();
    ASSERT_TRUE(game.WaitFor("Vantorr: match started", minutes(2))) << game.Output();
    const size_t started = game.Output().find("Vantorr: match started");
    ASSERT_TRUE(game.WaitFor("menu: campaign story page", minutes(2), started)) << game.Output();
    ASSERT_TRUE(game.WaitFor("menu: the campaign story lets the match begin", minutes(2))) << game.Output();
    ASSERT_TRUE(game.WaitFor("input script: done", minutes(1))) << game.Output();
    EXPECT_EQ(game.Terminate(minutes(1)), 0) << game.Output();
    EXPECT_NE(game.Output().find("Vantorr: shut down"), std::string::npos) << game.Output();
    EXPECT_EQ(game.Output().find("script stopped"), std::string::npos) << game.Output();
}

TEST(CampaignProgram, FirstMapWonThroughItsEndingAndResultsBackToTheCampaignMap)
{
    ScopedTempFolder home;
    std::ofstream(home.Path() + "/play.script") << WinScript();
    GameProcess game(home.Path(), "",
                     {"Fullscreen=0", "ScreenWidth=320", "ScreenHeight=240", "DevDeveloperMenu=1",
                      "DevTimeScale=4", "DevInputScript=play.script"},
                     ExitCheck::Leaks, home.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("menu: the campaign story lets the match begin", kStartUpLimit))
        << game.Output();
    ASSERT_TRUE(game.WaitFor("Vantorr: the developer menu opens", minutes(10))) << game.Output();
    ASSERT_TRUE(game.WaitFor("menu: the campaign story shows the results", minutes(3))) << game.Output();
    const std::string& out = game.Output();
    const size_t menuOpened = out.find("Vantorr: the developer menu opens");
    const size_t won = FindAfter(out, "match: over, won by player", menuOpened);
    const size_t ending = FindAfter(out, "menu: the campaign story shows its ending", won);
    const size_t results = FindAfter(out, "menu: the campaign story shows the results", ending);
    EXPECT_NE(won, std::string::npos) << out;
    EXPECT_NE(ending, std::string::npos) << "the ending shows only after a local win\n" << out;
    EXPECT_NE(results, std::string::npos) << out;
    ASSERT_TRUE(game.WaitFor("menu: campaign page", seconds(60), results)) << game.Output();
    EXPECT_EQ(game.Terminate(minutes(1)), 0) << game.Output();
    EXPECT_NE(game.Output().find("Vantorr: shut down"), std::string::npos) << game.Output();
}
