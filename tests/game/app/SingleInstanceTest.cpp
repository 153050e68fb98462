/*
 * Tests the single-instance claim across a fork. The parent claims it and installs a counting
 * raise handler. The child drops its copied claim and tries again, exiting 0 when refused. That
 * refusal leaves one raise request, which the parent's first poll delivers.
 */
#include "game/app/SingleInstance.h"

#include "fakes/ScopedEnvironment.h"
#include "fakes/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace
{

void CountRaise(void* user)
{
    ++*static_cast<int*>(user);
}

TEST(SingleInstance, SecondCopyRaisesTheFirstAndLeavesWithZero)
{
    ScopedTempFolder temp;
    // The runtime folder points at a fresh temporary folder, so each run starts from an empty one.
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", temp.Path().c_str());
    int raises = 0;
    ASSERT_TRUE(ClaimSingleInstance());
    SetRaiseRequestHandler(&CountRaise, &raises);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ReleaseSingleInstance(); // the child is a new copy, not the first one
        _exit(ClaimSingleInstance() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    PollRaiseRequests();
    EXPECT_EQ(raises, 1);
    // The first poll has already taken the one request, so a second poll finds none and the count
    // stays at one.
    PollRaiseRequests();
    EXPECT_EQ(raises, 1);

    ReleaseSingleInstance();
    EXPECT_TRUE(ClaimSingleInstance()); // the lock is free again
    ReleaseSingleInstance();
}

} // namespace
