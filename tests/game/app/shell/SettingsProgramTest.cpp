// The settings page of the real game by a scripted hand: a volume turned
// down and accepted is saved and shown again by the next start, and graphics
// options accepted during a match reach the match's world view. Progress and
// values are read from the program's log lines.

#include "fakes/ScopedTempFolder.h"
#include "game/app/shell/GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using std::chrono::minutes;

std::vector<std::string> Options()
{
    return {"Fullscreen=0", "ScreenWidth=480", "ScreenHeight=360", "DevInputScript=play.script"};
}

// Runs the game with the script until the script is done and closes it.
std::string RunScripted(const std::string& home, const std::string& script, const std::string& awaited)
{
    std::ofstream(home + "/play.script") << script;
    GameProcess game(home, "", Options(), ExitCheck::Leaks, home);
    EXPECT_TRUE(game.Started());
    EXPECT_TRUE(game.WaitFor(awaited, kStartUpLimit)) << game.Output();
    EXPECT_TRUE(game.WaitFor("input script: done", minutes(2))) << game.Output();
    EXPECT_EQ(game.Terminate(minutes(1)), 0) << game.Output();
    EXPECT_EQ(game.Output().find("script stopped"), std::string::npos) << game.Output();
    return game.Output();
}

bool HoldsFile(const std::string& folder, const std::string& name)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (entry.path().filename() == name && entry.file_size() > 0)
            return true;
    }
    return false;
}

// The shadows level the settings page showed on its first entry in a log.
int ShadowsOnEntry(const std::string& log)
{
    const std::string mark = "; shadows ";
    const size_t page = log.find("menu: settings page");
    const size_t at = page == std::string::npos ? page : log.find(mark, page);
    return at == std::string::npos ? -1 : std::stoi(log.substr(at + mark.size()));
}

} // namespace

TEST(SettingsProgram, AnAcceptedMusicVolumeIsSavedAndShownByTheNextStart)
{
    ScopedTempFolder home;
    // A first start plays at full volume; music stepped down to 89 % and
    // accepted. Accept leaves for the main menu only once the save has ended,
    // so the second visit to the page comes after it. The page reads the
    // volumes the sound groups play at, so what it shows is what is applied.
    std::string steps;
    for (int step = 0; step < 11; ++step)
        steps += "click btnMusicVolumeMin\n";
    const std::string first = RunScripted(home.Path(),
                                          "key Space until btnSettings\nclick btnSettings\n" + steps +
                                              "click btnSquare\nclick btnSettings\n",
                                          "menu: settings page; sound 100 %, music 100 %");
    const size_t entered = first.find("menu: settings page; sound 100 %, music 100 %");
    EXPECT_NE(first.find("menu: settings page; sound 100 %, music 89 %", entered), std::string::npos)
        << first;
    EXPECT_TRUE(HoldsFile(home.Path() + "/data", "settings.dat"));

    const std::string second =
        RunScripted(home.Path(), "key Space until btnSettings\nclick btnSettings\n", "menu: settings page;");
    EXPECT_NE(second.find("menu: settings page; sound 100 %, music 89 %"), std::string::npos) << second;
    EXPECT_EQ(second.find("settings.dat"), std::string::npos) << second;
}

// From the pause page of a local match: shadows one step on, accepted; the
// world view reports the level it now draws with.
TEST(SettingsProgram, GraphicsOptionsAcceptedInAMatchReachTheWorldView)
{
    ScopedTempFolder home;
    const std::string log = RunScripted(home.Path(), R"(key Space until btnCreateGame
click btnCreateGame
click playerSlot2
click playerSlot2.setPlayerType.btnCPUPlayer
click playerSlot2.setCPUPlayer.btnBeginner
click playerSlot2.selectCharacter.character1|playerSlot2.selectCharacter.character2|playerSlot2.selectCharacter.character3
click frmMapInfo.map01
click btnTimeUnlimited
click frmInfoBar.btnStart
hold 0.1
move own tile 7|46 600
wait 30
key Escape
click btnSettings 60
click btnShadowsNext
click btnSquare
click btnLeave 60
)",
                                        "settings: the world view draws");
    const int before = ShadowsOnEntry(log);
    ASSERT_GE(before, 0) << log;
    const std::string expected = "shadows " + std::to_string((before + 1) % 3) + ",";
    const size_t applied = log.find("settings: the world view draws");
    ASSERT_NE(applied, std::string::npos) << log;
    EXPECT_NE(log.substr(applied, log.find('\n', applied) - applied).find(expected), std::string::npos)
        << log;
}
