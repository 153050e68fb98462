#pragma once

#include "platform/store/LobbyTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{

// Where lobbies and boards are kept: a shared folder or a server. Every call
// is synchronous, bounded in time and made only on the lobby service's thread.
// A lobby is changed only as one whole step (under a lock, or in one
// transaction), so every member reads the same members and owner.
class LobbyBackend
{
public:
    enum class JoinResult
    {
        Joined,
        Refused, // no such lobby, or it is full
        Failed,  // the store could not be reached
    };
    enum class BeatResult
    {
        Listed,  // the member is in the lobby; state holds the lobby
        Removed, // the lobby no longer lists the member
        Failed,  // the store could not be reached; try again later
    };

    // A member silent this long is removed by whoever notices it first.
    static constexpr double kSilenceSeconds = 5.0;

    virtual ~LobbyBackend() = default;

    // Makes the store ready (the folder exists, the server answers); false
    // with a reason for the log.
    virtual bool Open(std::string& error) = 0;

    // Makes lobby lobbyId with self as its owner and only member.
    virtual bool CreateLobby(uint64_t lobbyId, uint32_t memberLimit, const LobbyMemberEntry& self) = 0;
    virtual JoinResult JoinLobby(uint64_t lobbyId, const LobbyMemberEntry& self) = 0;
    // Takes the member out; a new owner is named when it owned the lobby, and
    // the lobby goes when it was the last.
    virtual void LeaveLobby(uint64_t lobbyId, uint64_t memberId) = 0;
    // Marks the member alive, removes members silent longer than
    // kSilenceSeconds (naming the earliest-joined member left owner when the
    // owner went), and reads the lobby into state.
    virtual BeatResult Heartbeat(uint64_t lobbyId, uint64_t memberId, LobbyState& state) = 0;
    // Writes one data value; false when memberId does not own the lobby.
    virtual bool SetLobbyData(uint64_t lobbyId, uint64_t memberId, const std::string& key,
                              const std::string& value) = 0;
    // The live lobbies with room for one more member whose data pass the
    // filters, oldest first, at most kMaxSearchResults.
    virtual bool SearchLobbies(const std::vector<LobbyFilter>& filters,
                               std::vector<LobbyListing>& lobbies) = 0;

    virtual bool FindBoard(const std::string& name, BoardInfo& board) = 0;
    // entry names the user, its name, score and detail; rank is the result.
    virtual bool UploadScore(uint64_t board, const BoardEntry& entry, int32_t& rank) = 0;
    virtual bool DownloadScores(uint64_t board, BoardRequest request, int32_t first, int32_t last,
                                uint64_t userId, int32_t& entryCount, std::vector<BoardEntry>& entries) = 0;
};

} // namespace Platform
