#include "platform/os/SingleInstanceGuard.h"

#include "platform/os/UserFolders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

bool SingleInstanceGuard::NudgeRunningCopy() const
{
    sockaddr_un address;
    if (!FillAddress(m_socketPath, address))
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A listening socket queues the connection at once; the connection itself
    // is the request, nothing is sent and nothing waits for an answer. When
    // the running copy has stopped taking requests and its queue is full,
    // the connection fails at once instead of waiting for room.
    const bool reached = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return reached;
}

int SingleInstanceGuard::PollNudges()
{
    if (m_listenFd < 0)
        return 0;
    int count = 0;
    for (;;)
    {
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
        {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            break;
        }
        const bool trusted = PeerIsThisUser(fd);
        close(fd);
        if (!trusted)
            continue;
        ++count;
        if (m_handler != nullptr)
            m_handler(m_handlerUser);
    }
    return count;
}

void SingleInstanceGuard::SetNudgeHandler(NudgeHandler handler, void* user)
{
    m_handler = handler;
    m_handlerUser = user;
}

} // namespace Platform
