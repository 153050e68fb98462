#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace Platform
{

enum class InstanceResult
{
    First,          // this is the only running copy; the guard holds the lock
    AlreadyRunning, // another copy holds the lock
    Failed,         // the lock folder or file could not be made
};

// What the running copy does with its window when a second copy asks it to
// come forward: a full-screen window is restored and brought to the front, a
// windowed one is only shown.
enum class RaiseAction
{
    RestoreAndFocus,
    Show,
};
RaiseAction RaiseActionFor(bool fullScreen);

// Keeps a second copy of the game from running. The first copy holds an
// exclusive lock on "<name>.lock" in a folder private to the user and listens
// on the UNIX socket "<name>.sock" beside it; a later copy finds the lock
// taken, connects to the socket (the nudge: "come to the front"), may write a
// short message (what the later copy was started for) and exits. The running
// copy takes nudges in its frame loop with PollNudges. Only connections from
// the same user count.
class SingleInstanceGuard
{
public:
    // message is what the later copy wrote, empty for a bare nudge.
    using NudgeHandler = void (*)(void* user, const std::string& message);

    // The longest message a nudge carries; a longer one is dropped whole.
    static constexpr size_t kMostMessageBytes = 128;
    // How long the running copy waits for a connection's message to end.
    static constexpr std::chrono::seconds kMessageWait{2};

    SingleInstanceGuard() = default;
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // Tries to become the running copy. folder is made private to the user
    // when missing; a folder that others can reach is refused (Failed).
    InstanceResult Acquire(const std::string& folder, const char* name);

    // For a copy that found another running: asks that copy to come to the
    // front, handing it message (at most kMostMessageBytes). True when the
    // running copy was reached and the whole message written.
    bool NudgeRunningCopy(const std::string& message = std::string()) const;

    // For the running copy: takes the nudges whose messages have arrived
    // whole, without waiting, calls the handler once per nudge and returns
    // how many there were. A connection still writing waits for a later call
    // (at most kMessageWait); one whose message is too long or never ends is
    // dropped with a line on standard error.
    int PollNudges();
    void SetNudgeHandler(NudgeHandler handler, void* user);

    bool IsFirst() const { return m_lockFd >= 0; }
    bool IsListening() const { return m_listenFd >= 0; }

private:
    // A nudge accepted whose message has not ended yet.
    struct PendingNudge
    {
        int fd;
        std::chrono::steady_clock::time_point deadline;
        std::string message;
    };
    enum class ReadState
    {
        Waiting,
        Ended,
        Dropped,
    };

    void Release();
    bool Listen();
    void AcceptNudges();
    static ReadState ReadMessage(PendingNudge& nudge);

    std::vector<PendingNudge> m_pending;

    int m_lockFd = -1;
    int m_listenFd = -1;
    int m_listenerPid = 0;
    std::string m_socketPath;
    NudgeHandler m_handler = nullptr;
    void* m_handlerUser = nullptr;
};

} // namespace Platform
