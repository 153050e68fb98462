/*
 * Feeds option lines to the process-wide CommandLine::Parse and checks what ReadStartupCommandLine
 * reads back: window size and mode, the lobby to join, the developer switches, the time scale, the
 * input script and the measuring aids. The two arguments, 1920 and 1080, are the size used when no
 * valid size is given. Options count the same with or without a leading dash. Since the parsed
 * line is shared state, each test ends by parsing an empty line so that later tests see no
 * options.
 */
#include "game/app/startup/StartupCommandLine.h"

#include "Core/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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
    // Fullscreen=0 and a value that is no number ("yes") both mean windowed; any other number, 7
    // included, keeps fullscreen. A lobby is joined only for a non-zero decimal that fits in 64
    // bits: 18446744073709551615 is the largest such value and 18446744073709551616 one past it,
    // while "0x4d", "77x", "0" and a word are all refused with id 0.
    const Case cases[] = {
        {"", 1920, 1080, false, false, 0},
        {"-ScreenWidth=800 -ScreenHeight=600", 800, 600, false, false, 0},
        {"ScreenWidth=800 ScreenHeight=600", 800, 600, false, false, 0},
        {"-Fullscreen=0", 1920, 1080, true, false, 0},
        {"-Fullscreen=1", 1920, 1080, false, false, 0},
        {"-Fullscreen=7", 1920, 1080, false, false, 0},
        {"-Fullscreen=yes", 1920, 1080, true, false, 0},
        {"+connect_lobby 109775241234567890", 1920, 1080, false, true, 109775241234567890ull},
        {"+connect_lobby lobby", 1920, 1080, false, false, 0},
        {"+connect_lobby 0", 1920, 1080, false, false, 0},
        {"+connect_lobby 77x", 1920, 1080, false, false, 0},
        {"+connect_lobby 0x4d", 1920, 1080, false, false, 0},
        {"+connect_lobby 18446744073709551615", 1920, 1080, false, true, 18446744073709551615ull},
        {"+connect_lobby 18446744073709551616", 1920, 1080, false, false, 0},
    };
    // Each Parse replaces the line before it; the cases rely on that, e.g. "-Fullscreen=0" after
    // "ScreenWidth=800 ScreenHeight=600" expects 1920 by 1080 again.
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

// The developers' computer-turn and developer-menu switches: off unless
// given a non-zero number.
TEST(StartupCommandLine, DeveloperSwitches)
{
    // DevComputerTurns is on only for a non-zero number; "yes", 0 and the bare option leave it
    // off, and other options on the line do not change that.
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"-DevComputerTurns=1", true},
        {"DevComputerTurns=1 -Fullscreen=0", true},
        {"-DevComputerTurns=0", false},
        {"-DevComputerTurns=yes", false},
        {"-DevComputerTurns", false},
    };
    for (const auto& [line, on] : cases)
    {
        CommandLine::Parse(line);
        EXPECT_EQ(ReadStartupCommandLine(1920, 1080).computerPlaysLocalTurns, on) << line;
    }
    // The developer menu key follows the same rule: only a non-zero number turns it on.
    const std::pair<const char*, bool> menuCases[] = {{"", false},
                                                      {"-DevDeveloperMenu=1", true},
                                                      {"-DevDeveloperMenu=0", false},
                                                      {"-DevDeveloperMenu", false}};
    for (const auto& [line, on] : menuCases)
    {
        CommandLine::Parse(line);
        EXPECT_EQ(ReadStartupCommandLine(1920, 1080).developerMenuKey, on) << line;
    }
    CommandLine::Parse("");
}

// The developers' time scale: a whole number from 1 to 100, else 1.
TEST(StartupCommandLine, TimeScaleOption)
{
    // Out of range or not a whole number falls back to 1: 101, 0, -4, 2.5 and the bare option all
    // give 1, while 8 and 100 pass through.
    const std::pair<const char*, uint32_t> cases[] = {
        {"", 1u},
        {"-DevTimeScale=8", 8u},
        {"DevTimeScale=100 -Fullscreen=0", 100u},
        {"-DevTimeScale=101", 1u},
        {"-DevTimeScale=0", 1u},
        {"-DevTimeScale=-4", 1u},
        {"-DevTimeScale=2.5", 1u},
        {"-DevTimeScale", 1u},
    };
    for (const auto& [line, scale] : cases)
    {
        CommandLine::Parse(line);
        EXPECT_EQ(ReadStartupCommandLine(1920, 1080).matchTimeScale, scale) << line;
    }
    CommandLine::Parse("");
}

// The developers' input script: the file named, nothing without the option.
TEST(StartupCommandLine, InputScriptOption)
{
    // The file name is passed on as written; without the option the name is empty.
    CommandLine::Parse("Fullscreen=0 DevInputScript=play.script");
    EXPECT_EQ(ReadStartupCommandLine(1920, 1080).inputScript, "play.script");
    CommandLine::Parse("Fullscreen=0");
    EXPECT_EQ(ReadStartupCommandLine(1920, 1080).inputScript, "");
    CommandLine::Parse("");
}

// The measuring aids: frames per statistics line (0, off, unless a whole
// number is given), the reference renderer and the pass times (each off
// unless a non-zero number; the reference's 2 has the two take turns).
TEST(StartupCommandLine, MeasuringOptions)
{
    // alternate defaults to false, so only the row that expects it sets it. 99999999999 is too big
    // for uint32_t and falls back to 0, while 1000000 fits; DevReferenceRenderer=2 sets
    // alternateRenderers and leaves referenceRenderer off, whereas 3 turns the reference renderer
    // on.
    const struct
    {
        const char* line;
        uint32_t frames;
        bool reference;
        bool passTimes;
        bool alternate = false;
    } cases[] = {
        {"", 0, false, false},
        {"DevFrameStats=60 DevReferenceRenderer=1", 60, true, false},
        {"-DevFrameStats=120 -DevReferenceRenderer=0 -DevPassTimes=1", 120, false, true},
        {"DevFrameStats=many DevReferenceRenderer=yes DevPassTimes=yes", 0, false, false},
        {"DevFrameStats=-5 DevPassTimes=0", 0, false, false},
        {"DevFrameStats=99999999999", 0, false, false},
        {"DevFrameStats=1000000", 1000000, false, false},
        {"DevFrameStats=30 DevReferenceRenderer=2", 30, false, false, true},
        {"DevReferenceRenderer=3", 0, true, false},
    };
    for (const auto& c : cases)
    {
        CommandLine::Parse(c.line);
        const StartupCommandLine options = ReadStartupCommandLine(1920, 1080);
        EXPECT_EQ(options.framesPerStatistics, c.frames) << c.line;
        EXPECT_EQ(options.referenceRenderer, c.reference) << c.line;
        EXPECT_EQ(options.passTimes, c.passTimes) << c.line;
        EXPECT_EQ(options.alternateRenderers, c.alternate) << c.line;
    }
    CommandLine::Parse("");
}

// A size the display cannot show is ignored: the start size applies as if the
// option were absent, and standard error names the option.
TEST(StartupCommandLine, IgnoresSizesThatAreNotPositiveNumbers)
{
    // sizeGiven is true when either dimension was taken: "ScreenHeight=0 ScreenWidth=640" gives
    // 640 by 1080 with sizeGiven set and a warning naming only the height.
    struct Case
    {
        const char* line;
        uint32_t width;
        uint32_t height;
        bool sizeGiven;
        const char* named; // the option the warning names; null: no warning
    };
    // 16384 is the largest width taken and 16385 is refused; 4294967296 is 2^32, one past
    // uint32_t. For "-5" and the bare option only the prefix "ScreenWidth=" is required in the
    // warning.
    const Case cases[] = {
        {"ScreenWidth=800", 800, 1080, true, nullptr},
        {"ScreenWidth=abc", 1920, 1080, false, "ScreenWidth=abc"},
        {"ScreenWidth=0", 1920, 1080, false, "ScreenWidth=0"},
        {"ScreenHeight=0 ScreenWidth=640", 640, 1080, true, "ScreenHeight=0"},
        {"ScreenWidth", 1920, 1080, false, "ScreenWidth="},
        {"ScreenWidth=", 1920, 1080, false, "ScreenWidth="},
        {"ScreenWidth=-5", 1920, 1080, false, "ScreenWidth="},
        {"ScreenWidth=99999999999999999999", 1920, 1080, false, "ScreenWidth=99999999999999999999"},
        {"ScreenWidth=4294967296", 1920, 1080, false, "ScreenWidth=4294967296"},
        {"ScreenWidth=16385", 1920, 1080, false, "ScreenWidth=16385"},
        {"ScreenWidth=16384 ScreenHeight=1", 16384, 1, true, nullptr},
        {"ScreenWidth=12x", 1920, 1080, false, "ScreenWidth=12x"},
    };
    for (const Case& c : cases)
    {
        CommandLine::Parse(c.line);
        // The capture surrounds only ReadStartupCommandLine, so only warnings written while
        // reading are compared.
        testing::internal::CaptureStderr();
        const StartupCommandLine options = ReadStartupCommandLine(1920, 1080);
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_EQ(options.width, c.width) << c.line;
        EXPECT_EQ(options.height, c.height) << c.line;
        EXPECT_EQ(options.sizeGiven, c.sizeGiven) << c.line;
        // A null name requires that nothing at all was written to standard error.
        if (c.named == nullptr)
            EXPECT_EQ(warning, "") << c.line;
        else
            EXPECT_NE(warning.find(c.named), std::string::npos) << c.line << ": " << warning;
    }
    CommandLine::Parse("");
}

} // namespace
