// The real game started on a damaged progress file: the popup that asks what
// to do shows its text and both button labels where a player reads them
// (scripted "text:" targets: a shown text that begins with the words), and
// its right button writes fresh progress over the damaged file.

#include "fakes/ScopedTempFolder.h"
#include "game/app/shell/GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
using std::chrono::minutes;

constexpr const char* kUserId = "00000000c0ffee01";
constexpr const char* kDamaged = "not a saved game";

// The user's folder of a data home, made with its user id file so that the
// game takes it as its user's.
std::string MakeUserFolder(const std::string& home)
{
    const std::string root = home + "/data/vantorr";
    const std::string folder = root + "/" + kUserId;
    std::filesystem::create_directories(folder);
    std::ofstream(root + "/user-id") << kUserId << "\n";
    return folder;
}

} // namespace

TEST(DamagedSaveProgram, ThePopupShowsItsTextAndButtonLabelsAndItsRightButtonStartsAfresh)
{
    ScopedTempFolder home;
    const std::string folder = MakeUserFolder(home.Path());
    std::ofstream(folder + "/auto.sav", std::ios::binary) << kDamaged;
    // The popup comes up while the game starts; each line waits for its
    // English text, whatever the machine's locale.
    setenv("VANTORR_LANGUAGE", "english", 1);
    std::ofstream(home.Path() + "/play.script") << "move text:Your_saved_progress_is_damaged 480\n"
                                                   "move text:Turn_saving_off\n"
                                                   "click text:Start_over\n"
                                                   "key Space until btnSettings\n";
    GameProcess game(home.Path(), "",
                     {"Fullscreen=0", "ScreenWidth=480", "ScreenHeight=360", "DevInputScript=play.script"},
                     ExitCheck::Leaks, home.Path());
    ASSERT_TRUE(game.Started());
    EXPECT_TRUE(game.WaitFor("input script: done", kStartUpLimit)) << game.Output();
    EXPECT_EQ(game.Output().find("script stopped"), std::string::npos) << game.Output();
    EXPECT_NE(game.Output().find("could not be loaded (1): Label_SavedGameCorruptTryAgain"),
              std::string::npos)
        << game.Output();
    EXPECT_EQ(game.Terminate(minutes(1)), 0) << game.Output();

    std::ifstream saved(folder + "/auto.sav", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_GT(bytes.size(), std::string(kDamaged).size()) << "fresh progress replaces the damaged file";
}
