// The real game, driven from its main menu by a scripted hand: a local game
// room, a computer opponent, the first map for two, Start, the whole match
// with the local player's turns planned by the computer (DevComputerTurns),
// and the results page. The script (DevInputScript) goes through the window
// layer as ordinary mouse and key input.
//
// Where to click: the script names buttons by the end of their path in the
// menu movie, and the program places each click on the centre of that button
// as it is drawn at the time (nothing covering it). So the test keeps working
// whatever the window size or layout, and a click waits until its button is
// there, which paces the script by the pages themselves. Progress is read from
// the program's log lines, never from timings of animations.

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

// Space skips the intro and leaves the title page. In the room, slot 2 gets
// a beginner computer with the first faction the room leaves free, and turns
// get unlimited time. Against a beginner the match ends in about 13 rounds;
// two experts could hold each other off for 40 rounds or more. Shift+E (End
// Turn) during the computer's turns has them played without their pauses, as
// a hurried player would.
constexpr const char* kRoomScript = R"(key Space until btnCreateGame
click btnCreateGame
click playerSlot2
click playerSlot2.setPlayerType.btnCPUPlayer
click playerSlot2.setCPUPlayer.btnBeginner
click playerSlot2.selectCharacter.character1|playerSlot2.selectCharacter.character2|playerSlot2.selectCharacter.character3
click frmMapInfo.map01
click btnTimeUnlimited
click frmInfoBar.btnStart
)";

// The match's animations and pauses run eight times faster (DevTimeScale):
// under the sanitizers most of a match's frames go to playing its commands
// out. The planner keeps its real seconds, and with unlimited turn time the
// faster turn clock cannot end a turn before its plan is played, so every
// turn still waits for its plan as it would at the normal pace.
std::vector<std::string> MatchOptions()
{
    return {"Fullscreen=0",       "ScreenWidth=320", "ScreenHeight=240",
            "DevComputerTurns=1", "DevTimeScale=8",  "DevInputScript=play.script"};
}

void WriteScript(const std::string& folder, const std::string& text)
{
    std::ofstream(folder + "/play.script") << text;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Up to the match's start: the room page, two seats, the first two-player map.
void PlayUpToTheMatch(GameProcess& game)
{
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("menu: game room page", kStartUpLimit)) << game.Output();
    ASSERT_TRUE(game.WaitFor("Vantorr: match started", minutes(2))) << game.Output();
    EXPECT_NE(game.Output().find("menu: the match starts on map 0 with 2 players"), std::string::npos)
        << game.Output();
}

TEST(LocalMatchProgram, PlaysARoomMatchAgainstTheComputerToTheResultsAndBackToTheRoom)
{
    ScopedTempFolder home;
    ASSERT_TRUE(WriteLowGraphicsSettings(home.Path()));
    WriteScript(home.Path(), std::string(kRoomScript) + "key Shift+E until btnPlayAgain 3000\n"
                                                        "click btnPlayAgain\n");
    GameProcess game(home.Path(), "", MatchOptions(), ExitCheck::Leaks, home.Path());
    PlayUpToTheMatch(game);
    // Both seats are played by the computer, the local one through the switch.
    ASSERT_TRUE(game.WaitFor("turn of player 1 (computer)", minutes(5))) << game.Output();
    EXPECT_NE(game.Output().find("turn of player 0 (computer)"), std::string::npos) << game.Output();
    ASSERT_TRUE(game.WaitFor("match: over", minutes(45))) << game.Output();
    ASSERT_TRUE(game.WaitFor("menu: results page", minutes(5))) << game.Output();
    // Play Again leads back to the room the match came from.
    const size_t results = game.Output().find("menu: results page");
    ASSERT_TRUE(game.WaitFor("menu: game room page", minutes(2), results)) << game.Output();
    ASSERT_TRUE(game.WaitFor("input script: done", minutes(1))) << game.Output();
    EXPECT_EQ(game.Terminate(minutes(1)), 0) << game.Output();
    EXPECT_NE(game.Output().find("Vantorr: shut down"), std::string::npos) << game.Output();
    EXPECT_EQ(game.Output().find("script stopped"), std::string::npos) << game.Output();
    EXPECT_EQ(game.Output().find("not planned"), std::string::npos) << game.Output();
    EXPECT_EQ(Count(game.Output(), "Vantorr: match started"), 1u) << game.Output();
}

// Closing the program while the computer plays its turn stops the planner and
// ends the match before the application goes.
TEST(LocalMatchProgram, ClosingDuringAComputerTurnQuitsCleanly)
{
    ScopedTempFolder home;
    ASSERT_TRUE(WriteLowGraphicsSettings(home.Path()));
    WriteScript(home.Path(), kRoomScript);
    GameProcess game(home.Path(), "", MatchOptions(), ExitCheck::Leaks, home.Path());
    PlayUpToTheMatch(game);
    ASSERT_TRUE(game.WaitFor("Computer turn of player 0:", kStartUpLimit)) << game.Output();
    EXPECT_EQ(game.Terminate(minutes(1)), 0) << game.Output();
    EXPECT_NE(game.Output().find("Vantorr: shut down"), std::string::npos) << game.Output();
}

} // namespace
