#pragma once

#include "platform/store/LobbyBackend.h"
#include "platform/store/LobbyRecord.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Platform
{

// Lobbies and boards in a folder that every player's machine can reach (the
// runtime folder on one machine, a mount on a LAN): a file per lobby
// ("lobby-<id>.txt") and per board ("board-<name>.txt"), each replaced whole
// (written beside it and renamed) and changed only under the folder's lock
// ("lobbies.lock", flock), so that readers without the lock still see whole
// files. Each member's heartbeat raises its count in its lobby's file; a
// lobby whose counts this machine has not seen change for kStaleSeconds of
// its own clock has no live member and is removed by the next search. The
// file's modification time is not used: it comes from the clock of whichever
// machine wrote it last.
class FolderLobbyBackend final : public LobbyBackend
{
public:
    static constexpr double kLockWaitSeconds = 2.0;
    static constexpr double kStaleSeconds = 15.0;

    explicit FolderLobbyBackend(std::string folder);

    // VANTORR_LOBBY_FOLDER, or "<runtime folder>/lobbies".
    static std::string DefaultFolder();

    bool Open(std::string& error) override;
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
    enum class ReadResult
    {
        Read,
        Missing,
        Damaged,
    };
    struct Seen
    {
        uint64_t beat = 0;
        double at = 0.0;
    };

    std::string LobbyPath(uint64_t lobbyId) const;
    std::string BoardPath(uint64_t board) const;
    ReadResult ReadLobby(const std::string& path, LobbyRecord& record) const;
    bool WriteLobby(const LobbyRecord& record) const;
    // Removes members whose heartbeat this machine has not seen change for
    // kSilenceSeconds; true when any went.
    bool RemoveSilent(LobbyRecord& record, uint64_t selfId, double now);
    // Whether the lobby's heartbeats have stood still for kStaleSeconds as
    // this machine saw them; a lobby seen for the first time is live.
    bool IsStale(const LobbyRecord& record, double now);
    // Removes the lobby's file when, read again under the lock, it is still
    // stale; true when it went.
    bool RemoveStale(const std::string& path, double now);

    std::string m_folder;
    // When this machine last saw each (lobby, member) heartbeat change.
    std::map<std::pair<uint64_t, uint64_t>, Seen> m_seen;
    // When this machine last saw each lobby's heartbeats change (the sum of
    // its members' counts), by lobby id.
    std::map<uint64_t, Seen> m_lobbySeen;
    // Found boards, by handle - 1.
    std::vector<std::string> m_boards;
};

} // namespace Platform
