// The Redis lobby back end over arbitrary server replies: the bytes are what
// a server sends back on one connection (replies in Redis's wire form, one
// after another), answering the commands of a search, a join, a heartbeat, a
// board lookup and a score download in turn. The connection ends after the
// bytes, so a command they do not answer fails at once; the server refuses
// any new connection. Whatever the replies say, every call ends and what it
// reports stays within the lobby and board limits.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "FuzzCheck.h"
#include "platform/store/RedisLobbyBackend.h"

namespace
{
// A listening socket on a port of the system's choosing, closed on the way out.
class Listener
{
public:
    Listener()
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(m_socket, 1) != 0 ||
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~Listener() { Close(); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    int GetPort() const { return m_port; }
    // The connection made so far; the listener is closed, so later ones are refused.
    int AcceptOnce()
    {
        const int connection = accept(m_socket, nullptr, nullptr);
        Close();
        return connection;
    }

private:
    void Close()
    {
        if (m_socket >= 0)
            close(m_socket);
        m_socket = -1;
    }

    int m_socket = -1;
    int m_port = 0;
};

// Sends the replies and ends the server's side of the connection; the commands
// the back end sends wait unread in the socket until it closes.
void Answer(int connection, const uint8_t* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t sent = send(connection, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            break;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    shutdown(connection, SHUT_WR);
}

Platform::LobbyMemberEntry Self()
{
    Platform::LobbyMemberEntry self;
    self.id = 5;
    self.name = "fuzz";
    return self;
}

void Exercise(Platform::RedisLobbyBackend& backend)
{
    std::vector<Platform::LobbyListing> lobbies;
    if (backend.SearchLobbies({}, lobbies))
        FuzzCheck(lobbies.size() <= Platform::kMaxSearchResults);

    backend.JoinLobby(7, Self());

    Platform::LobbyState state;
    if (backend.Heartbeat(7, 5, state) == Platform::LobbyBackend::BeatResult::Listed)
    {
        FuzzCheck(state.memberLimit <= Platform::kMaxLobbyMembers);
        FuzzCheck(state.members.size() <= state.memberLimit);
        for (const Platform::LobbyMemberEntry& member : state.members)
            FuzzCheck(member.name.size() <= Platform::kMaxMemberNameBytes);
    }

    Platform::BoardInfo board;
    if (!backend.FindBoard("Ranked2", board))
        return;
    int32_t count = 0;
    std::vector<Platform::BoardEntry> entries;
    if (backend.DownloadScores(board.handle, Platform::BoardRequest::GlobalRange, 1, 10, 5, count, entries))
        for (const Platform::BoardEntry& entry : entries)
            FuzzCheck(entry.name.size() <= Platform::kMaxMemberNameBytes);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The replies and the commands they call up must fit the socket buffers:
    // nobody reads either side while the back end runs.
    if (size > 4096)
        return 0;
    Listener listener;
    FuzzCheck(listener.GetPort() != 0);
    Platform::RedisLobbyBackend backend("127.0.0.1:" + std::to_string(listener.GetPort()), "");
    std::string error;
    // The connection completes in the listening queue before it is accepted.
    FuzzCheck(backend.Open(error));
    const int connection = listener.AcceptOnce();
    FuzzCheck(connection >= 0);
    Answer(connection, data, size);
    Exercise(backend);
    close(connection);
    return 0;
}
