/*
 * Checks that ExitProcessNow ends the process with its status and skips the destructors of static
 * objects.
 */
#include "platform/os/ProcessExit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace
{

struct LoudOnDestruction
{
    ~LoudOnDestruction() { std::fprintf(stderr, "destructor ran\n"); }
};

TEST(ProcessExitDeathTest, EndsWithTheStatusAndRunsNoDestructors)
{
    // Runs in a child process, whose status is seen only as its low byte, so 1011 arrives as 243.
    EXPECT_EXIT(
        {
            static LoudOnDestruction loud;
            std::fprintf(stderr, "before exit\n");
            Platform::ExitProcessNow(1011);
        },
        testing::ExitedWithCode(1011 & 0xff),
        testing::AllOf(testing::HasSubstr("before exit"),
                       testing::Not(testing::HasSubstr("destructor ran"))));
}

} // namespace
