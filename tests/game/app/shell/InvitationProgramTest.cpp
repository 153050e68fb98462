// An invitation accepted while the game runs: the store's client starts the
// game a second time with the lobby to join, and that copy hands the lobby to
// the running one before it leaves. One copy of the real game hosts a game
// room with an online seat, over a temporary lobby folder; another, with its
// own data folder, waits at the main menu; a second start of that one with
// "+connect_lobby <id>" takes it into the host's room.

#include "fakes/ScopedEnvironment.h"
#include "fakes/ScopedTempFolder.h"
#include "game/app/shell/GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

using std::chrono::minutes;
using std::chrono::seconds;

// The host opens slot 2 of a new game room to online players: the room
// becomes a lobby that others may join.
constexpr const char* kHostScript = R"(key Space until btnCreateGame
click btnCreateGame
click playerSlot2
click playerSlot2.setPlayerType.btnOnlinePlayer
)";

// The invited player only goes as far as the main menu.
constexpr const char* kMainMenuScript = "key Space until btnCreateGame\n";

std::vector<std::string> WindowedWithScript()
{
    return {"Fullscreen=0", "ScreenWidth=320", "ScreenHeight=240", "DevInputScript=play.script"};
}

std::unique_ptr<GameProcess> StartCopy(const ScopedTempFolder& home, const char* persona, const char* script)
{
    std::ofstream(home.Path() + "/play.script") << script;
    const ScopedEnvironment name("VANTORR_PERSONA_NAME", persona);
    return std::make_unique<GameProcess>(home.Path(), "", WindowedWithScript(), ExitCheck::Leaks,
                                         home.Path());
}

// The id in the host's "connect_lobby=<id>" line, empty while there is none.
std::string LobbyIdOf(const std::string& output)
{
    const std::string key = "connect_lobby=";
    const size_t at = output.find(key);
    if (at == std::string::npos)
        return std::string();
    const size_t start = at + key.size();
    size_t end = start;
    while (end < output.size() && output[end] >= '0' && output[end] <= '9')
        ++end;
    return output.substr(start, end - start);
}

TEST(InvitationProgram, ASecondStartWithALobbyTakesTheRunningCopyIntoTheRoom)
{
    ScopedTempFolder lobbies;
    const ScopedEnvironment folder("VANTORR_LOBBY_FOLDER", lobbies.Path().c_str());
    const ScopedEnvironment noServer("VANTORR_LOBBY_SERVER", nullptr);
    ScopedTempFolder hostHome;
    ScopedTempFolder guestHome;
    WriteLowGraphicsSettings(hostHome.Path());
    WriteLowGraphicsSettings(guestHome.Path());

    std::unique_ptr<GameProcess> host = StartCopy(hostHome, "Ada", kHostScript);
    ASSERT_TRUE(host->Started());
    ASSERT_TRUE(host->WaitFor("others join it with connect_lobby=", kStartUpLimit)) << host->Output();
    ASSERT_TRUE(host->WaitFor("\n", seconds(10), host->Output().find("connect_lobby=")));
    const std::string lobby = LobbyIdOf(host->Output());
    ASSERT_FALSE(lobby.empty()) << host->Output();

    std::unique_ptr<GameProcess> guest = StartCopy(guestHome, "Bo", kMainMenuScript);
    ASSERT_TRUE(guest->Started());
    ASSERT_TRUE(guest->WaitFor("input script: done", kStartUpLimit)) << guest->Output();
    EXPECT_EQ(guest->Output().find("menu: accept-invite page"), std::string::npos);

    // The invitation: the same user's game started again, as the store's
    // client starts it. It finds the guest running and leaves at once.
    GameProcess invitation(guestHome.Path(), "",
                           {"Fullscreen=0", "ScreenWidth=320", "ScreenHeight=240", "+connect_lobby", lobby});
    ASSERT_TRUE(invitation.Started());
    EXPECT_EQ(invitation.WaitForExit(minutes(1)), 0) << invitation.Output();
    EXPECT_NE(
        invitation.Output().find("Vantorr: already running; handed it the invitation to lobby " + lobby),
        std::string::npos)
        << invitation.Output();

    const size_t before = guest->Output().size();
    ASSERT_TRUE(guest->WaitFor("another copy handed over the invitation to lobby " + lobby, minutes(1)))
        << guest->Output();
    ASSERT_TRUE(guest->WaitFor("menu: accept-invite page for lobby " + lobby, minutes(1), before))
        << guest->Output();
    ASSERT_TRUE(guest->WaitFor("menu: joining lobby " + lobby, minutes(1), before)) << guest->Output();
    // The host seated the guest: the joined room is shown.
    ASSERT_TRUE(
        guest->WaitFor("menu: game room page", minutes(2), guest->Output().find("menu: joining lobby")))
        << guest->Output() << host->Output();
    EXPECT_EQ(guest->Output().find("menu: joining the lobby failed"), std::string::npos) << guest->Output();

    for (GameProcess* copy : {guest.get(), host.get()})
    {
        EXPECT_EQ(copy->Terminate(minutes(1)), 0) << copy->Output();
        EXPECT_NE(copy->Output().find("Vantorr: shut down"), std::string::npos) << copy->Output();
        EXPECT_EQ(copy->Output().find("script stopped"), std::string::npos) << copy->Output();
    }
}

} // namespace
