// The real game's way in from its start, by a scripted hand: Escape, like
// Space, cuts the intro movie short and leaves the title page for the main
// menu.

#include "fakes/ScopedTempFolder.h"
#include "game/app/shell/GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

namespace
{
using std::chrono::minutes;
using std::chrono::seconds;
using Clock = std::chrono::steady_clock;

// The intro movie runs six seconds; a skipped one ends well before.
constexpr seconds kIntroLength{6};

TEST(IntroProgram, EscapeSkipsTheIntroAndTheTitleToTheMainMenu)
{
    ScopedTempFolder home;
    std::ofstream(home.Path() + "/play.script") << "key Escape until btnCreateGame\n";
    GameProcess game(home.Path(), "",
                     {"Fullscreen=0", "ScreenWidth=320", "ScreenHeight=240", "DevInputScript=play.script"},
                     ExitCheck::Leaks, home.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("Vantorr: intro\n", kStartUpLimit)) << game.Output();
    const Clock::time_point introStarted = Clock::now();
    ASSERT_TRUE(game.WaitFor("Vantorr: front end\n", minutes(1))) << game.Output();
    EXPECT_LT(Clock::now() - introStarted, kIntroLength) << "the intro played to its end";
    ASSERT_TRUE(game.WaitFor("input script: done", minutes(1))) << game.Output();
    EXPECT_EQ(game.Terminate(minutes(1)), 0) << game.Output();
    EXPECT_EQ(game.Output().find("script stopped"), std::string::npos) << game.Output();
}
} // namespace
