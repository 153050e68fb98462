#include "platform/os/SingleInstanceGuard.h"

#include "platform/os/UserFolders.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace Platform
{
namespace
{

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool PeerIsThisUser(int fd)
{
    ucred credentials;
    socklen_t length = sizeof(credentials);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == getuid();
}

// Connections whose messages are still being read; more wait in the listening
// socket's queue until these have ended.
constexpr size_t kMostPendingNudges = 8;

} // namespace

RaiseAction RaiseActionFor(bool fullScreen)
{
    return fullScreen ? RaiseAction::RestoreAndFocus : RaiseAction::Show;
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    Release();
}

void SingleInstanceGuard::Release()
{
    for (PendingNudge& nudge : m_pending)
        close(nudge.fd);
    m_pending.clear();
    if (m_listenFd >= 0)
    {
        close(m_listenFd);
        m_listenFd = -1;
        // A forked child closes its copy of the socket but leaves the file to
        // the process that made it.
        if (m_listenerPid == getpid())
            unlink(m_socketPath.c_str());
    }
    if (m_lockFd >= 0)
    {
        // The lock file stays: removing it would let a copy starting now lock
        // a fresh file while a third still waits on the old one.
        close(m_lockFd);
        m_lockFd = -1;
    }
}

InstanceResult SingleInstanceGuard::Acquire(const std::string& folder, const char* name)
{
    Release();
    if (!MakePrivateFolder(folder))
    {
        std::fprintf(stderr, "Single-instance folder %s cannot be made private to this user\n",
                     folder.c_str());
        return InstanceResult::Failed;
    }
    const std::string base = folder + "/" + name;
    m_socketPath = base + ".sock";

    const std::string lockPath = base + ".lock";
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
    {
        std::fprintf(stderr, "Single-instance lock %s cannot be opened: %s\n", lockPath.c_str(),
                     std::strerror(errno));
        return InstanceResult::Failed;
    }
    int locked;
    do
    {
        locked = flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0)
    {
        const bool taken = errno == EWOULDBLOCK;
        close(fd);
        return taken ? InstanceResult::AlreadyRunning : InstanceResult::Failed;
    }
    m_lockFd = fd;
    if (!Listen())
        std::fprintf(stderr, "Single-instance socket %s unavailable; a second copy cannot raise this one\n",
                     m_socketPath.c_str());
    return InstanceResult::First;
}

bool SingleInstanceGuard::Listen()
{
    sockaddr_un address;
    if (!FillAddress(m_socketPath, address))
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Holding the lock makes any socket file left there a stale one.
    unlink(m_socketPath.c_str());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 4) != 0)
    {
        close(fd);
        return false;
    }
    m_listenFd = fd;
    m_listenerPid = getpid();
    return true;
}

bool SingleInstanceGuard::NudgeRunningCopy(const std::string& message) const
{
    if (message.size() > kMostMessageBytes)
        return false;
    sockaddr_un address;
    if (!FillAddress(m_socketPath, address))
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A listening socket queues the connection at once; the connection itself
    // is the request, and the short message fits the socket's buffer, so
    // nothing waits for the running copy. When the running copy has stopped
    // taking requests and its queue is full, the connection fails at once
    // instead of waiting for room.
    bool reached = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (reached && !message.empty())
        reached = send(fd, message.data(), message.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
                  static_cast<ssize_t>(message.size());
    close(fd);
    return reached;
}

void SingleInstanceGuard::AcceptNudges()
{
    while (m_pending.size() < kMostPendingNudges)
    {
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
        {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        if (!PeerIsThisUser(fd))
        {
            close(fd);
            continue;
        }
        m_pending.push_back(PendingNudge{fd, std::chrono::steady_clock::now() + kMessageWait, std::string()});
    }
}

SingleInstanceGuard::ReadState SingleInstanceGuard::ReadMessage(PendingNudge& nudge)
{
    char buffer[kMostMessageBytes + 1];
    for (;;)
    {
        const ssize_t got = recv(nudge.fd, buffer, sizeof(buffer), 0);
        if (got == 0)
            return ReadState::Ended;
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return ReadState::Dropped;
            if (std::chrono::steady_clock::now() < nudge.deadline)
                return ReadState::Waiting;
            std::fprintf(stderr, "Single-instance message not ended within %lld s; ignored\n",
                         static_cast<long long>(kMessageWait.count()));
            return ReadState::Dropped;
        }
        nudge.message.append(buffer, static_cast<size_t>(got));
        if (nudge.message.size() > kMostMessageBytes)
        {
            std::fprintf(stderr, "Single-instance message longer than %zu bytes; ignored\n",
                         kMostMessageBytes);
            return ReadState::Dropped;
        }
    }
}

int SingleInstanceGuard::PollNudges()
{
    if (m_listenFd < 0)
        return 0;
    int count = 0;
    // Each connection that goes makes room for one still queued, so accept
    // again until none goes.
    for (bool removed = true; removed;)
    {
        removed = false;
        AcceptNudges();
        for (size_t i = 0; i < m_pending.size();)
        {
            const ReadState state = ReadMessage(m_pending[i]);
            if (state == ReadState::Waiting)
            {
                ++i;
                continue;
            }
            close(m_pending[i].fd);
            const std::string message = std::move(m_pending[i].message);
            m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
            if (state != ReadState::Ended)
                continue;
            ++count;
            if (m_handler != nullptr)
                m_handler(m_handlerUser, message);
        }
    }
    return count;
}

void SingleInstanceGuard::SetNudgeHandler(NudgeHandler handler, void* user)
{
    m_handler = handler;
    m_handlerUser = user;
}

} // namespace Platform
