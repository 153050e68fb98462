#include "game/app/system/SingleInstance.h"

#include "fakes/ScopedEnvironment.h"
#include "fakes/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <string>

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
    const std::string first = temp.Path() + "/run-first";
    const std::string second = temp.Path() + "/run-second";
    ScopedEnvironment data("XDG_DATA_HOME", temp.Path().c_str());
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", first.c_str());
    int raises = 0;
    ASSERT_TRUE(ClaimSingleInstance());
    SetRaiseRequestHandler(&CountRaise, &raises);

    int said[2];
    ASSERT_EQ(pipe(said), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        dup2(said[1], STDERR_FILENO);
        close(said[0]);
        close(said[1]);
        ReleaseSingleInstance(); // the child is a new copy, not the first one
        // Sharing the data folder is what counts, not the runtime folder.
        setenv("XDG_RUNTIME_DIR", second.c_str(), 1);
        _exit(ClaimSingleInstance() ? 1 : 0);
    }
    close(said[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The second copy says what happened before it leaves.
    std::string output;
    char buffer[256];
    for (ssize_t got; (got = read(said[0], buffer, sizeof(buffer))) > 0;)
        output.append(buffer, static_cast<size_t>(got));
    close(said[0]);
    EXPECT_EQ(output, "Vantorr: already running; brought it forward\n");

    PollRaiseRequests();
    EXPECT_EQ(raises, 1);
    PollRaiseRequests();
    EXPECT_EQ(raises, 1);

    ReleaseSingleInstance();
    EXPECT_TRUE(ClaimSingleInstance()); // the lock is free again
    ReleaseSingleInstance();
}

TEST(SingleInstance, CopiesWithDataFoldersOfTheirOwnRunTogether)
{
    ScopedTempFolder temp;
    const std::string own = temp.Path() + "/other-data";
    ScopedEnvironment data("XDG_DATA_HOME", temp.Path().c_str());
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", temp.Path().c_str());
    ASSERT_TRUE(ClaimSingleInstance());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ReleaseSingleInstance();
        setenv("XDG_DATA_HOME", own.c_str(), 1);
        _exit(ClaimSingleInstance() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ReleaseSingleInstance();
}

} // namespace
