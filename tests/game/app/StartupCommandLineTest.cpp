/*
 * Parses each sample line into the global command line and checks the size, window mode and lobby
 * that ReadStartupCommandLine derives from it, with 1920 by 1080 as the defaults. The final Parse
 * empties the global so that later tests see no options.
 */
#include "game/app/StartupCommandLine.h"

#include "Core/CommandLine.h"

#include <gtest/gtest.h>

namespace
{

TEST(StartupCommandLine, SizeWindowAndLobbyFromTheOptions)
{
    struct Case
    {
        const char* line;
        uint32_t width;
        uint32_t height;
        bool windowed;
        bool joinLobby;
        uint64_t lobby;
    };
    // The leading dash is optional. An unreadable number reads as 0, not as the default: "wide"
    // gives width 0, "yes" counts as 0 and so windowed, and a lobby that is not a number leaves
    // joinLobby false.
    const Case cases[] = {
        {"", 1920, 1080, false, false, 0},
        {"-ScreenWidth=800 -ScreenHeight=600", 800, 600, false, false, 0},
        {"ScreenWidth=800 ScreenHeight=600", 800, 600, false, false, 0},
        {"-ScreenWidth=wide", 0, 1080, false, false, 0},
        {"-Fullscreen=0", 1920, 1080, true, false, 0},
        {"-Fullscreen=1", 1920, 1080, false, false, 0},
        {"-Fullscreen=7", 1920, 1080, false, false, 0},
        {"-Fullscreen=yes", 1920, 1080, true, false, 0},
        {"+connect_lobby 109775241234567890", 1920, 1080, false, true, 109775241234567890ull},
        {"+connect_lobby lobby", 1920, 1080, false, false, 0},
    };
    for (const Case& c : cases)
    {
        CommandLine::Parse(c.line);
        const StartupCommandLine options = ReadStartupCommandLine(1920, 1080);
        EXPECT_EQ(options.width, c.width) << c.line;
        EXPECT_EQ(options.height, c.height) << c.line;
        EXPECT_EQ(options.windowed, c.windowed) << c.line;
        EXPECT_EQ(options.joinLobby, c.joinLobby) << c.line;
        EXPECT_EQ(options.lobbyId, c.lobby) << c.line;
    }
    CommandLine::Parse("");
}

} // namespace
