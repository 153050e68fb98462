/*
 * Implements the TcpSocket.h calls over POSIX sockets. ConnectTcp and AcceptTcp share the address
 * and socket setup, bound their waits with WaitTcp's poll, and on failure go through Fail, which
 * records the error and closes the half-made socket. SendTcp and ReceiveTcp make one call each and
 * sort its result into bytes moved, would-block or error, leaving any retry to the caller.
 */
#include "platform/net/TcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform
{
namespace
{
// Parses only numeric IPv4 text, with no name lookup; a null or unreadable host gives EINVAL.
bool MakeAddress(const char* host, uint16_t port, sockaddr_in& address, int& error)
{
    address = sockaddr_in{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (host == nullptr || inet_pton(AF_INET, host, &address.sin_addr) != 1)
    {
        error = EINVAL;
        return false;
    }
    return true;
}

int OpenNonBlocking(int& error)
{
    // Non-blocking lets connect return at once, so the timeout can be kept with poll; CLOEXEC
    // keeps the descriptor out of child processes.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0)
        error = errno;
    return fd < 0 ? kNoSocket : fd;
}

// Returns kNoSocket so a caller can fail in one statement; a negative fd skips the close.
int Fail(int fd, int& error, int code)
{
    error = code;
    if (fd >= 0)
        close(fd);
    return kNoSocket;
}
} // namespace

int ConnectTcp(const char* host, uint16_t port, int timeoutMs, int& error)
{
    error = 0;
    sockaddr_in address;
    if (!MakeAddress(host, port, address, error))
        return kNoSocket;
    const int fd = OpenNonBlocking(error);
    if (fd == kNoSocket)
        return kNoSocket;
    // A non-blocking connect may complete at once; otherwise EINPROGRESS means it is still under
    // way.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
        return fd;
    if (errno != EINPROGRESS)
        return Fail(fd, error, errno);
    // Writable only means the attempt ended; SO_ERROR then holds its outcome, 0 on success.
    if (!WaitTcp(fd, true, timeoutMs))
        return Fail(fd, error, ETIMEDOUT);
    int result = 0;
    socklen_t length = sizeof(result);
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &result, &length) != 0)
        return Fail(fd, error, errno);
    if (result != 0)
        return Fail(fd, error, result);
    return fd;
}

int AcceptTcp(const char* host, uint16_t port, int timeoutMs, int& error)
{
    error = 0;
    sockaddr_in address;
    if (!MakeAddress(host, port, address, error))
        return kNoSocket;
    const int listener = OpenNonBlocking(error);
    if (listener == kNoSocket)
        return kNoSocket;
    const int reuse = 1;
    // Lets the port be bound again right after an earlier listener closed; a failure here is
    // ignored.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener, 1) != 0)
        return Fail(listener, error, errno);
    // A readable listener means a client is waiting to be accepted.
    if (!WaitTcp(listener, false, timeoutMs))
        return Fail(listener, error, ETIMEDOUT);
    const int client = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // errno is saved first because close may overwrite it.
    const int acceptError = errno;
    close(listener);
    if (client < 0)
        return Fail(kNoSocket, error, acceptError);
    return client;
}

TcpTransfer SendTcp(int socket, const void* data, size_t size)
{
    TcpTransfer transfer;
    const ssize_t sent = send(socket, data, size, MSG_NOSIGNAL);
    // EINTR counts as would-block, so the caller simply tries again; a return of 0 is reported as
    // EPIPE.
    if (sent > 0)
        transfer.count = static_cast<size_t>(sent);
    else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        transfer.wouldBlock = true;
    else
        transfer.error = sent < 0 ? errno : EPIPE;
    return transfer;
}

TcpTransfer ReceiveTcp(int socket, void* data, size_t size)
{
    TcpTransfer transfer;
    const ssize_t received = recv(socket, data, size, 0);
    // A return of 0 is the peer's orderly close, reported as count 0 with error 0 and wouldBlock
    // false.
    if (received > 0)
        transfer.count = static_cast<size_t>(received);
    else if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        transfer.wouldBlock = true;
    else
        transfer.error = received < 0 ? errno : 0;
    return transfer;
}

bool WaitTcp(int socket, bool forWrite, int timeoutMs)
{
    pollfd entry{};
    entry.fd = socket;
    entry.events = forWrite ? POLLOUT : POLLIN;
    // A negative timeout polls once without waiting, instead of using poll's wait-forever; a
    // failed poll also counts as not ready.
    const int ready = poll(&entry, 1, timeoutMs < 0 ? 0 : timeoutMs);
    return ready > 0;
}

void ShutdownTcpSend(int socket)
{
    // Half-closes the socket: the peer reads end of stream while this side can still receive.
    shutdown(socket, SHUT_WR);
}

void CloseTcp(int socket)
{
    if (socket >= 0)
        close(socket);
}

} // namespace Platform
