/*
 * Tests the replaceable process-wide fatal-error hooks. One handler takes a code and a message and
 * one takes only a message; both default to functions that show the error and exit. Installed
 * replacements return to FatalError's caller with their result. Because the handlers are global,
 * the test puts the previous ones back.
 */
#include "Core/FatalError.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

int g_lastCode = 0;
String g_lastMessage;

int RecordingHandler(int32_t code, const char* message)
{
    g_lastCode = code;
    g_lastMessage = message;
    // A distinctive return value shows that FatalError passes on the handler's result.
    return 42;
}

void RecordingMessageHandler(const char* message)
{
    g_lastMessage = message;
}

TEST(FatalError, InstalledHandlersReturnToTheCaller)
{
    const FatalErrorHandler previous = GetFatalErrorHandler();
    const FatalMessageHandler previousMessage = GetFatalMessageHandler();
    EXPECT_EQ(previous, &ShowCodedErrorAndExit);
    EXPECT_EQ(previousMessage, &ShowErrorAndExit);

    // The setter returns the handler that is now installed.
    EXPECT_EQ(SetFatalErrorHandler(&RecordingHandler), &RecordingHandler);
    EXPECT_EQ(FatalError(1003, String("device lost")), 42);
    EXPECT_EQ(g_lastCode, 1003);
    EXPECT_STREQ(g_lastMessage.CStr(), "device lost");

    SetFatalMessageHandler(&RecordingMessageHandler);
    // FatalError without a code goes to the message handler.
    FatalError("no code");
    EXPECT_STREQ(g_lastMessage.CStr(), "no code");

    SetFatalErrorHandler(previous);
    SetFatalMessageHandler(previousMessage);
}

TEST(FatalErrorDeathTest, DefaultHandlerExitsWithStatusOne)
{
    // The threadsafe style re-executes the test binary for the death test instead of forking the
    // current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // No display: the error box cannot open, and the text still reaches stderr.
    auto raise = []
    {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        FatalError(3, "x");
    };
    // The pattern matches stderr: the error heading, then the message "x".
    EXPECT_EXIT(raise(), ::testing::ExitedWithCode(1), "An error has occured\\..* x");
}

} // namespace
