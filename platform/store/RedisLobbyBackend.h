#pragma once

#include "platform/store/LobbyBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct redisContext;
struct redisReply;

namespace Platform
{

// Lobbies and boards on a Redis server that every player's machine reaches.
// A lobby is a hash ("vantorr:lobby:<id>": limit, owner, creation time, the
// join counter, a field per member "m:<id>" and per data value "d:<key>")
// that expires unless its members keep beating their hearts, and the set
// "vantorr:lobbies" lists the live ids. A member's heartbeat is a key that
// lives kSilenceSeconds ("vantorr:beat:<lobby>:<member>"): when it is gone,
// the first member to notice removes it and names the new owner in one
// transaction (WATCH / MULTI / EXEC), so all read the same owner. A board is a
// sorted set of user ids by score, with a hash of each user's detail and name.
//
// Every command waits at most kCommandSeconds; a connection that failed is
// dropped and made again on the next call. The password is sent and nothing
// more is done with it: it is never logged.
class RedisLobbyBackend final : public LobbyBackend
{
public:
    static constexpr double kCommandSeconds = 2.0;
    static constexpr int kLobbyLifeSeconds = 30;

    // address: "host:port"; password may be empty (no AUTH).
    RedisLobbyBackend(std::string address, std::string password);
    ~RedisLobbyBackend() override;
    RedisLobbyBackend(const RedisLobbyBackend&) = delete;
    RedisLobbyBackend& operator=(const RedisLobbyBackend&) = delete;

    bool Open(std::string& error) override;
    // The IPv4 address of this end of the last connection made to the
    // server (the address the server and its other clients see this
    // machine at, through the route to it), or empty when none was made.
    const std::string& GetLocalAddress() const { return m_localAddress; }
    bool CreateLobby(uint64_t lobbyId, uint32_t memberLimit, const LobbyMemberEntry& self) override;
    JoinResult JoinLobby(uint64_t lobbyId, const LobbyMemberEntry& self) override;
    void LeaveLobby(uint64_t lobbyId, uint64_t memberId) override;
    BeatResult Heartbeat(uint64_t lobbyId, uint64_t memberId, LobbyState& state) override;
    bool SetLobbyData(uint64_t lobbyId, uint64_t memberId, const std::string& key,
                      const std::string& value) override;
    bool SearchLobbies(const std::vector<LobbyFilter>& filters, std::vector<LobbyListing>& lobbies) override;

    bool FindBoard(const std::string& name, BoardInfo& board) override;
    bool UploadScore(uint64_t board, const BoardEntry& entry, int32_t& rank) override;
    bool DownloadScores(uint64_t board, BoardRequest request, int32_t first, int32_t last, uint64_t userId,
                        int32_t& entryCount, std::vector<BoardEntry>& entries) override;

private:
    struct ReplyDeleter
    {
        void operator()(redisReply* reply) const;
    };
    using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

    // A lobby hash as read; members in the order they joined.
    struct Lobby
    {
        LobbyState state;
        std::vector<uint64_t> joinOrder;
        uint64_t nextJoin = 0;
    };
    enum class ReadResult
    {
        Read,
        Missing,
        Failed,
    };

    bool Connect(std::string& error);
    void NoteLocalAddress();
    void Drop();
    // One command; null (and the connection dropped) when it failed or the
    // server answered with an error.
    Reply Command(const std::vector<std::string>& args);
    ReadResult ReadLobby(uint64_t lobbyId, Lobby& lobby);
    // Runs the queued commands as one transaction after WATCH on the lobby;
    // false when it was aborted (the lobby changed) or failed.
    bool Commit(const std::vector<std::vector<std::string>>& commands);
    // Removal of members (owner named again, the lobby gone with the last).
    std::vector<std::vector<std::string>> RemovalCommands(const Lobby& lobby,
                                                          const std::vector<uint64_t>& leaving);
    bool ReadBoardEntries(const std::string& name, const std::vector<std::string>& ids,
                          std::vector<BoardEntry>& entries, int32_t firstRank);

    std::string m_host;
    int m_port = 0;
    std::string m_password;
    redisContext* m_context = nullptr;
    std::string m_localAddress;
    std::vector<std::string> m_boards;
};

} // namespace Platform
