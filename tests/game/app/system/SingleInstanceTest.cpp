#include "game/app/system/SingleInstance.h"

#include "fakes/ScopedEnvironment.h"
#include "fakes/ScopedTempFolder.h"
#include "platform/os/SingleInstanceGuard.h"
#include "platform/os/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace
{

void CountRaise(void* user)
{
    ++*static_cast<int*>(user);
}

void KeepLobby(void* user, uint64_t lobby)
{
    static_cast<std::vector<uint64_t>*>(user)->push_back(lobby);
}

// Runs a later copy in a child process that claims the lock with lobby; the
// child's standard error.
std::string RunLaterCopy(uint64_t lobby)
{
    int said[2];
    if (pipe(said) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child < 0)
        return "no child";
    if (child == 0)
    {
        dup2(said[1], STDERR_FILENO);
        close(said[0]);
        close(said[1]);
        ReleaseSingleInstance(); // the child is a new copy, not the first one
        _exit(ClaimSingleInstance(lobby) ? 1 : 0);
    }
    close(said[1]);
    std::string output;
    char buffer[256];
    for (ssize_t got; (got = read(said[0], buffer, sizeof(buffer))) > 0;)
        output.append(buffer, static_cast<size_t>(got));
    close(said[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        output += "; the later copy did not leave with 0";
    return output;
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

// The running copy of a test: its own data and runtime folders, the lock
// claimed, and the raise and join requests it hears counted and kept; all
// given up as it goes.
struct RunningCopy
{
    RunningCopy()
    {
        claimed = ClaimSingleInstance();
        SetRaiseRequestHandler(&CountRaise, &raises);
        SetLobbyJoinHandler(&KeepLobby, &lobbies);
    }
    ~RunningCopy()
    {
        SetRaiseRequestHandler(nullptr, nullptr);
        SetLobbyJoinHandler(nullptr, nullptr);
        ReleaseSingleInstance();
    }

    ScopedTempFolder temp;
    ScopedEnvironment data{"XDG_DATA_HOME", temp.Path().c_str()};
    ScopedEnvironment runtime{"XDG_RUNTIME_DIR", temp.Path().c_str()};
    bool claimed = false;
    int raises = 0;
    std::vector<uint64_t> lobbies;
};

// A copy started with an invitation hands the lobby to the running copy,
// which comes forward and asks for the join.
TEST(SingleInstance, LaterCopyHandsItsInvitationToTheRunningCopy)
{
    RunningCopy running;
    ASSERT_TRUE(running.claimed);
    int& raises = running.raises;
    std::vector<uint64_t>& lobbies = running.lobbies;

    EXPECT_EQ(RunLaterCopy(109775241234567890ull),
              "Vantorr: already running; handed it the invitation to lobby 109775241234567890\n");
    PollRaiseRequests();
    EXPECT_EQ(raises, 1);
    EXPECT_EQ(lobbies, std::vector<uint64_t>{109775241234567890ull});
}

// What reaches the running copy's socket is checked as the command line's
// lobby is: only a whole, valid invitation asks for a join; a bare nudge only
// raises; anything else does neither.
TEST(SingleInstance, RunningCopyTakesOnlyWellFormedInvitations)
{
    RunningCopy running;
    ASSERT_TRUE(running.claimed);
    int& raises = running.raises;
    std::vector<uint64_t>& lobbies = running.lobbies;

    struct Case
    {
        std::string message;
        int raises;
        std::vector<uint64_t> lobbies;
    };
    const Case cases[] = {
        {"", 1, {}},
        {"connect_lobby=77", 1, {77}},
        {"connect_lobby=18446744073709551615", 1, {18446744073709551615ull}},
        {"connect_lobby=18446744073709551616", 0, {}},
        {"connect_lobby=000000000000000000077", 0, {}},
        {"connect_lobby=0", 0, {}},
        {"connect_lobby=", 0, {}},
        {"connect_lobby=-5", 0, {}},
        {"connect_lobby= 5", 0, {}},
        {"connect_lobby=5x", 0, {}},
        {std::string("connect_lobby=5\0"
                     "7",
                     17),
         0,
         {}},
        {"connect_lobby 5", 0, {}},
        {"hello", 0, {}},
    };
    Platform::SingleInstanceGuard later;
    ASSERT_EQ(later.Acquire(Platform::GetUserDataRoot(), kSingleInstanceName),
              Platform::InstanceResult::AlreadyRunning);
    for (const Case& c : cases)
    {
        raises = 0;
        lobbies.clear();
        ASSERT_TRUE(later.NudgeRunningCopy(c.message)) << c.message;
        PollRaiseRequests();
        EXPECT_EQ(raises, c.raises) << c.message;
        EXPECT_EQ(lobbies, c.lobbies) << c.message;
    }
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
