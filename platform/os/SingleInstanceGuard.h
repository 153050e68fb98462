#pragma once

#include <string>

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
// taken, connects to the socket (the nudge: "come to the front") and exits.
// The running copy takes nudges in its frame loop with PollNudges. Only
// connections from the same user count.
class SingleInstanceGuard
{
public:
    using NudgeHandler = void (*)(void* user);

    SingleInstanceGuard() = default;
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // Tries to become the running copy. folder is made private to the user
    // when missing; a folder that others can reach is refused (Failed).
    InstanceResult Acquire(const std::string& folder, const char* name);

    // For a copy that found another running: asks that copy to come to the
    // front. True when the running copy was reached.
    bool NudgeRunningCopy() const;

    // For the running copy: takes the nudges that arrived, without waiting,
    // calls the handler once per nudge and returns how many there were.
    int PollNudges();
    void SetNudgeHandler(NudgeHandler handler, void* user);

    bool IsFirst() const { return m_lockFd >= 0; }
    bool IsListening() const { return m_listenFd >= 0; }

private:
    void Release();
    bool Listen();

    int m_lockFd = -1;
    int m_listenFd = -1;
    int m_listenerPid = 0;
    std::string m_socketPath;
    NudgeHandler m_handler = nullptr;
    void* m_handlerUser = nullptr;
};

} // namespace Platform
