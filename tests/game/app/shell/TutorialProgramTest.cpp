// The real game on a fresh profile, driven by a scripted hand from the main
// menu into the tutorial: a locked lesson that starts nothing, the
// introduction's lesson pages continued up to its first task, and the
// lesson's restart button starting the level again.

#include "fakes/ScopedTempFolder.h"
#include "game/app/shell/GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

namespace
{
using std::chrono::minutes;

// The second lesson is locked on a fresh profile: its click is followed by a
// pause in which nothing may start. The two continues close the welcome page
// and the page on tile heights, after which the first task runs and the
// lesson's restart button is taken.
constexpr const char* kTutorialScript = R"(key Space until btnTutorial
click btnTutorial
click btnMoveWalker
wait 60
click btnIntroduction
click tutorialInfoPopup.btnContinue
click tutorialInfoPopup.btnContinue
wait 30
click tutorialButtons.btnReset
click tutorialInfoPopup.btnContinue
)";

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
} // namespace

TEST(TutorialProgram, IntroductionUpToItsTaskAndRestarted)
{
    ScopedTempFolder home;
    std::ofstream(home.Path() + "/play.script") << kTutorialScript;
    GameProcess game(home.Path(), "",
                     {"Fullscreen=0", "ScreenWidth=320", "ScreenHeight=240", "DevInputScript=play.script"},
                     ExitCheck::Leaks, home.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("menu: tutorial page", kStartUpLimit)) << game.Output();
    ASSERT_TRUE(game.WaitFor("input script: click btnIntroduction", minutes(1))) << game.Output();
    // The locked lesson's click came before and started nothing.
    const size_t introduction = game.Output().find("input script: click btnIntroduction");
    EXPECT_LT(game.Output().find("input script: click btnMoveWalker"), introduction) << game.Output();
    EXPECT_EQ(game.Output().find("menu: the tutorial starts level"),
              game.Output().find("menu: the tutorial starts level 0"))
        << game.Output();

    ASSERT_TRUE(game.WaitFor("Vantorr: match started", minutes(2))) << game.Output();
    const size_t started = game.Output().find("Vantorr: match started");
    EXPECT_GT(started, introduction);
    ASSERT_TRUE(game.WaitFor("menu: tutorial info page WelcomeToVantorr", minutes(2), started))
        << game.Output();
    ASSERT_TRUE(game.WaitFor("menu: tutorial info page HigherGrounds", minutes(2), started)) << game.Output();
    ASSERT_TRUE(game.WaitFor("input script: click tutorialButtons.btnReset", minutes(2), started))
        << game.Output();
    // The restart gives the level a new match, which opens on its welcome
    // page again.
    const size_t reset = game.Output().find("input script: click tutorialButtons.btnReset");
    ASSERT_TRUE(game.WaitFor("Vantorr: match started", minutes(2), reset)) << game.Output();
    ASSERT_TRUE(game.WaitFor("menu: tutorial info page WelcomeToVantorr", minutes(2), reset))
        << game.Output();
    ASSERT_TRUE(game.WaitFor("input script: done", minutes(1))) << game.Output();
    EXPECT_EQ(game.Terminate(minutes(1)), 0) << game.Output();

    const std::string& log = game.Output();
    EXPECT_NE(log.find("Vantorr: shut down"), std::string::npos) << log;
    EXPECT_EQ(log.find("script stopped"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "menu: the tutorial starts level"), 1u) << log;
    EXPECT_EQ(Count(log, "Vantorr: match started"), 2u) << log;
    // Before the restart: the two pages continued, no third one opened.
    EXPECT_EQ(Count(log.substr(0, reset), "menu: tutorial info page"), 2u) << log;
}
