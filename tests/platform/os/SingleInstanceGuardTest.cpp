#include "platform/os/SingleInstanceGuard.h"

#include "fakes/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

constexpr const char* kName = "VantorrUniqueMutex";

void CountNudge(void* user, const std::string&)
{
    ++*static_cast<int*>(user);
}

void KeepMessage(void* user, const std::string& message)
{
    static_cast<std::vector<std::string>*>(user)->push_back(message);
}

// A raw connection to the running copy's socket, as any program of the user
// could make one.
int ConnectRaw(const std::string& folder)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder + "/" + kName + ".sock";
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        close(fd);
        return -1;
    }
    return fd;
}

// Runs a later copy of the game in a child process: a guard on folder, given
// to laterCopy, whose answer is the exit status (0 for true). A child that
// waits longer than 5 s is ended by the alarm; the result is then -1.
template <class LaterCopy> int RunLaterCopy(const std::string& folder, LaterCopy laterCopy)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0)
    {
        alarm(5);
        Platform::SingleInstanceGuard later;
        const bool sawFirst = later.Acquire(folder, kName) == Platform::InstanceResult::AlreadyRunning;
        _exit(sawFirst && laterCopy(later) ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(SingleInstanceGuard, SecondGuardInTheSameProcessSeesTheFirstAndNudgesIt)
{
    ScopedTempFolder temp;
    const std::string folder = temp.Path() + "/run";
    Platform::SingleInstanceGuard first;
    ASSERT_EQ(first.Acquire(folder, kName), Platform::InstanceResult::First);
    EXPECT_TRUE(first.IsListening());
    int nudges = 0;
    first.SetNudgeHandler(&CountNudge, &nudges);
    EXPECT_EQ(first.PollNudges(), 0);

    Platform::SingleInstanceGuard second;
    EXPECT_EQ(second.Acquire(folder, kName), Platform::InstanceResult::AlreadyRunning);
    EXPECT_FALSE(second.IsFirst());
    EXPECT_TRUE(second.NudgeRunningCopy());
    EXPECT_TRUE(second.NudgeRunningCopy());
    EXPECT_EQ(first.PollNudges(), 2);
    EXPECT_EQ(nudges, 2);
    EXPECT_EQ(first.PollNudges(), 0);

    // The folder is private to the user.
    struct stat info;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(SingleInstanceGuard, AnotherProcessSeesTheFirstNudgesItAndExitsWithZero)
{
    ScopedTempFolder temp;
    Platform::SingleInstanceGuard first;
    ASSERT_EQ(first.Acquire(temp.Path(), kName), Platform::InstanceResult::First);

    EXPECT_EQ(RunLaterCopy(temp.Path(),
                           [](Platform::SingleInstanceGuard& later) { return later.NudgeRunningCopy(); }),
              0);
    EXPECT_EQ(first.PollNudges(), 1);
}

// A running copy that takes no nudges (stuck behind an error box, say) fills
// its queue; a later copy then gives up at once instead of waiting on it.
TEST(SingleInstanceGuard, NudgingACopyThatTakesNoneNeverWaits)
{
    ScopedTempFolder temp;
    Platform::SingleInstanceGuard first;
    ASSERT_EQ(first.Acquire(temp.Path(), kName), Platform::InstanceResult::First);

    // A nudge that waits ends the child by the alarm.
    EXPECT_EQ(RunLaterCopy(temp.Path(),
                           [](Platform::SingleInstanceGuard& later)
                           {
                               int reached = 0;
                               for (int i = 0; i < 20; ++i)
                                   reached += later.NudgeRunningCopy() ? 1 : 0;
                               return reached > 0 && reached < 20;
                           }),
              0);
    EXPECT_GT(first.PollNudges(), 0);
}

// A nudge hands its message over whole, however it arrives: at once, in
// pieces over several frames, or not at all (a bare nudge). A message past
// the bound, or one that never ends, is dropped without holding up the rest.
TEST(SingleInstanceGuard, NudgesCarryWholeMessagesAndDropOversizedOrUnfinishedOnes)
{
    ScopedTempFolder temp;
    Platform::SingleInstanceGuard first;
    ASSERT_EQ(first.Acquire(temp.Path(), kName), Platform::InstanceResult::First);
    std::vector<std::string> messages;
    first.SetNudgeHandler(&KeepMessage, &messages);

    Platform::SingleInstanceGuard later;
    ASSERT_EQ(later.Acquire(temp.Path(), kName), Platform::InstanceResult::AlreadyRunning);
    EXPECT_TRUE(later.NudgeRunningCopy("connect_lobby=42"));
    EXPECT_TRUE(later.NudgeRunningCopy());
    const std::string longest(Platform::SingleInstanceGuard::kMostMessageBytes, 'x');
    EXPECT_TRUE(later.NudgeRunningCopy(longest));
    // Too long to send: the later copy says so rather than cutting it short.
    EXPECT_FALSE(later.NudgeRunningCopy(longest + "x"));
    EXPECT_EQ(first.PollNudges(), 3);
    EXPECT_EQ(messages, (std::vector<std::string>{"connect_lobby=42", "", longest}));

    messages.clear();
    const int slow = ConnectRaw(temp.Path());
    const int oversized = ConnectRaw(temp.Path());
    const int silent = ConnectRaw(temp.Path());
    ASSERT_GE(slow, 0);
    ASSERT_GE(oversized, 0);
    ASSERT_GE(silent, 0);
    ASSERT_EQ(send(slow, "connect_", 8, 0), 8);
    const std::string tooLong(Platform::SingleInstanceGuard::kMostMessageBytes + 1, 'y');
    ASSERT_EQ(send(oversized, tooLong.data(), tooLong.size(), 0), static_cast<ssize_t>(tooLong.size()));
    close(oversized);
    EXPECT_EQ(first.PollNudges(), 0);
    ASSERT_EQ(send(slow, "lobby=7", 7, 0), 7);
    close(slow);
    EXPECT_EQ(first.PollNudges(), 1);
    EXPECT_EQ(messages, (std::vector<std::string>{"connect_lobby=7"}));

    // The silent connection is given up once its time is over; a nudge
    // behind it still arrives.
    std::this_thread::sleep_for(Platform::SingleInstanceGuard::kMessageWait + std::chrono::milliseconds(200));
    EXPECT_TRUE(later.NudgeRunningCopy("after"));
    EXPECT_EQ(first.PollNudges(), 1);
    EXPECT_EQ(messages, (std::vector<std::string>{"connect_lobby=7", "after"}));
    char byte = 0;
    EXPECT_EQ(recv(silent, &byte, 1, 0), 0); // the running copy closed it
    close(silent);
}

TEST(SingleInstanceGuard, ReleasedLockAndStaleSocketLetTheNextCopyStart)
{
    ScopedTempFolder temp;
    {
        Platform::SingleInstanceGuard first;
        ASSERT_EQ(first.Acquire(temp.Path(), kName), Platform::InstanceResult::First);
    }
    // A copy that died leaves its socket file behind.
    const std::string socketPath = temp.Path() + "/" + kName + ".sock";
    FILE* stale = std::fopen(socketPath.c_str(), "w");
    ASSERT_NE(stale, nullptr);
    std::fclose(stale);

    Platform::SingleInstanceGuard next;
    ASSERT_EQ(next.Acquire(temp.Path(), kName), Platform::InstanceResult::First);
    EXPECT_TRUE(next.IsListening());
    Platform::SingleInstanceGuard probe;
    EXPECT_EQ(probe.Acquire(temp.Path(), kName), Platform::InstanceResult::AlreadyRunning);
    EXPECT_TRUE(probe.NudgeRunningCopy());
    EXPECT_EQ(next.PollNudges(), 1);
}

TEST(SingleInstanceGuard, NudgeWithoutARunningWindowReachesNobody)
{
    ScopedTempFolder temp;
    Platform::SingleInstanceGuard lone;
    ASSERT_EQ(lone.Acquire(temp.Path(), kName), Platform::InstanceResult::First);
    Platform::SingleInstanceGuard other;
    // Same folder, but the running copy has stopped listening.
    ASSERT_EQ(other.Acquire(temp.Path(), kName), Platform::InstanceResult::AlreadyRunning);
    const std::string socketPath = temp.Path() + "/" + kName + ".sock";
    unlink(socketPath.c_str());
    EXPECT_FALSE(other.NudgeRunningCopy());
}

TEST(SingleInstanceGuard, RefusesAFolderOthersCanReach)
{
    ScopedTempFolder temp;
    const std::string folder = temp.Path() + "/shared";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    Platform::SingleInstanceGuard guard;
    EXPECT_EQ(guard.Acquire(folder, kName), Platform::InstanceResult::Failed);
    EXPECT_FALSE(guard.IsFirst());
}

TEST(SingleInstanceGuard, RunningFullScreenRestoresAndFocusesWindowedOnlyShows)
{
    EXPECT_EQ(Platform::RaiseActionFor(true), Platform::RaiseAction::RestoreAndFocus);
    EXPECT_EQ(Platform::RaiseActionFor(false), Platform::RaiseAction::Show);
}

} // namespace
