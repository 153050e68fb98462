#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform
{

// TCP stream sockets for the developer tools' data channel. Sockets are plain
// descriptors (kNoSocket when none); errors are errno values. Every socket
// handed out is non-blocking, and no call here waits longer than the time it
// is given.
constexpr int kNoSocket = -1;

// Connects to host:port (dotted IPv4). Waits at most timeoutMs for the
// connection. Returns the socket, or kNoSocket with error set.
int ConnectTcp(const char* host, uint16_t port, int timeoutMs, int& error);

// Listens on host:port and accepts one client, waiting at most timeoutMs for
// it. The listening socket is closed before returning. Returns the client's
// socket, or kNoSocket with error set.
int AcceptTcp(const char* host, uint16_t port, int timeoutMs, int& error);

// The result of one transfer call: count bytes moved (above 0), the socket
// would block (count 0, wouldBlock), or a failure or the peer's close
// (count 0, error set; 0 for an orderly close of the peer).
struct TcpTransfer
{
    size_t count = 0;
    bool wouldBlock = false;
    int error = 0;
};

// One send; a peer that has gone fails the call instead of raising SIGPIPE.
TcpTransfer SendTcp(int socket, const void* data, size_t size);
TcpTransfer ReceiveTcp(int socket, void* data, size_t size);

// Waits at most timeoutMs until the socket can take more bytes (forWrite) or
// has bytes or a close to read. False when the time ran out.
bool WaitTcp(int socket, bool forWrite, int timeoutMs);

void ShutdownTcpSend(int socket);
void CloseTcp(int socket);

} // namespace Platform
