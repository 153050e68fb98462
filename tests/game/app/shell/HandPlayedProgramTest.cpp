// The real game played as a person plays it, by a scripted hand through the
// window layer (DevInputScript): quick taps of a tenth of a second at the
// frame rate this build runs at, buttons by their names in the UI movies and
// board tiles by their index, clicked where the camera shows them. The match
// is a local room on the small two-player map "Crossroads" against a beginner
// computer; progress is read from the program's log lines.
//
// The seats of a room are drawn at the start, so the script names each tile
// for both seats ("own tile 7|46": whichever belongs to the player whose turn
// it is). On Crossroads the first seat holds tiles 7 (six walkers and a
// barracks), 14 (two walkers) and 13 (empty); the second seat the same on 46,
// 40 and 41.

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

// A new room made ready and started: a beginner computer in slot 2 on the
// first map for two, without a turn time limit, so a slow frame rate cannot
// end the scripted player's turn before its last tap.
constexpr const char* kSetUpAndStartRoom = R"(click playerSlot2
click playerSlot2.setPlayerType.btnCPUPlayer
click playerSlot2.setCPUPlayer.btnBeginner
click playerSlot2.selectCharacter.character1|playerSlot2.selectCharacter.character2|playerSlot2.selectCharacter.character3
click frmMapInfo.map01
click btnTimeUnlimited
click frmInfoBar.btnStart
)";
// From the title to the match.
const std::string kStartRoomMatch =
    std::string("key Space until btnCreateGame\nclick btnCreateGame\n") + kSetUpAndStartRoom;

std::vector<std::string> Options()
{
    return {"Fullscreen=0", "ScreenWidth=480", "ScreenHeight=360", "DevInputScript=play.script"};
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Pause, "How to play", Escape back to the pause page, leave, and a new game
// from the main menu: the match ends when it is left, its board goes with it,
// and the new game's room sets up and starts a second match. The room opens
// while the left match's progress is still being saved ("Saving…") and takes
// no clicks until it is; the hand's next click waits for its button, which is
// not there to be clicked while the dialog covers the page.
TEST(HandPlayedProgram, LeavingThroughThePausePagesEndsTheMatchAndTakesItsBoard)
{
    ScopedTempFolder home;
    // The pause key is pressed once the player's turn takes input.
    std::ofstream(home.Path() + "/play.script") << kStartRoomMatch << R"(hold 0.1
move own tile 7|46 600
wait 30
key Escape
click btnHowToPlay 60
move btnTileActions
key Escape
click btnLeave 60
click frmLargeCustomDialog.btnRight
click btnCreateGame
)" << kSetUpAndStartRoom;
    GameProcess game(home.Path(), "", Options(), ExitCheck::Leaks, home.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("Vantorr: match started; boards shown: 1\n", kStartUpLimit)) << game.Output();
    const size_t started = game.Output().find("Vantorr: match started");
    ASSERT_TRUE(game.WaitFor("Vantorr: match ended; boards shown: 0\n", minutes(3), started))
        << game.Output();
    const size_t ended = game.Output().find("Vantorr: match ended", started);
    ASSERT_TRUE(game.WaitFor("menu: game room page", minutes(2), ended)) << game.Output();
    // The new room offers its slots and maps again: a second match starts,
    // alone on the screen.
    ASSERT_TRUE(game.WaitFor("Vantorr: match started; boards shown: 1\n", minutes(6), ended))
        << game.Output();
    const size_t second = game.Output().find("Vantorr: match started", ended);
    EXPECT_EQ(Count(game.Output().substr(0, second), "Vantorr: match ended"), 1u) << game.Output();
    ASSERT_TRUE(game.WaitFor("input script: done", minutes(1))) << game.Output();
    EXPECT_EQ(game.Terminate(minutes(1)), 0) << game.Output();
    EXPECT_EQ(game.Output().find("script stopped"), std::string::npos) << game.Output();
    EXPECT_EQ(Count(game.Output(), "Vantorr: match started; boards shown: 1\n"), 2u) << game.Output();
}

// One turn by hand with taps of a tenth of a second: select the walkers,
// point at a highlighted tile and click it, place a harvester (F1) and end
// the turn (Shift+E).
TEST(HandPlayedProgram, ATurnPlayedWithQuickTapsMovesBuildsAndEndsTheTurn)
{
    ScopedTempFolder home;
    // The script waits where a person would: for the board to take the next
    // click, and for a move or a build to play out before the next key.
    std::ofstream(home.Path() + "/play.script") << kStartRoomMatch << R"(hold 0.1
move own tile 7|46 600
wait 5
click own tile 7|46
move own tile 14|40
wait 5
click own tile 14|40
move own tile 13|41 60
wait 60
key F1
wait 10
click own tile 13|41
move own tile 13|41 60
wait 60
key Shift+E
)";
    GameProcess game(home.Path(), "", Options(), ExitCheck::Leaks, home.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("Vantorr: match started", kStartUpLimit)) << game.Output();
    ASSERT_TRUE(game.WaitFor("input script: done", minutes(10))) << game.Output();
    const size_t done = game.Output().find("input script: done");
    ASSERT_TRUE(game.WaitFor("(computer)", minutes(2), done)) << game.Output();
    EXPECT_EQ(game.Terminate(minutes(1)), 0) << game.Output();
    const std::string& log = game.Output();
    EXPECT_EQ(log.find("script stopped"), std::string::npos) << log;
    // Walkers went to the player's own tile next door, and the harvester
    // stands on the empty one.
    const bool firstSeat = log.find("click own tile 7 ") != std::string::npos;
    EXPECT_NE(log.find(firstSeat ? "match: Move units done: Tile008 Tile015 "
                                 : "match: Move units done: Tile047 Tile041 "),
              std::string::npos)
        << log;
    EXPECT_NE(
        log.find(firstSeat ? "match: Build refinery done: Tile014" : "match: Build refinery done: Tile042"),
        std::string::npos)
        << log;
}

} // namespace
