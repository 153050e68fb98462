#pragma once

#include "platform/store/LobbyTypes.h"
#include "platform/store/StoreResult.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform
{

// LobbyService: the lobbies and score boards shared by the players of one
// place (a folder on a LAN mount, or a server). This process is in at most one
// lobby at a time. Every request is carried out on the service's own thread
// and answered exactly once through RunCallbacks, on the thread that pumps,
// within the service's bound: Ok, Failed (refused, or the store could not be
// reached), TimedOut or Cancelled (the service shut down first). The lobby's
// changes (members entering and leaving, a new owner, this member removed)
// arrive as LobbyEvents through the same pump, in the order they happened, and
// the lobby state that GetLobby shows moves with them.
class LobbyService
{
public:
    using CreateCompletion = std::function<void(StoreResult result, uint64_t lobbyId)>;
    using JoinCompletion = std::function<void(StoreResult result)>;
    using SearchCompletion = std::function<void(StoreResult result, std::vector<LobbyListing> lobbies)>;
    using FindBoardCompletion = std::function<void(StoreResult result, BoardInfo board)>;
    using UploadCompletion = std::function<void(StoreResult result, int32_t globalRank)>;
    using DownloadCompletion =
        std::function<void(StoreResult result, int32_t entryCount, std::vector<BoardEntry> entries)>;
    using EventHandler = std::function<void(const LobbyEvent& event)>;

    virtual ~LobbyService() = default;

    // Delivers answers and lobby events; once per frame on the main thread.
    virtual void RunCallbacks() = 0;
    // Who hears the lobby's events; set before the first lobby request.
    virtual void SetEventHandler(EventHandler handler) = 0;
    // This machine's member entry: what other members learn of it when it
    // creates or enters a lobby.
    virtual const LobbyMemberEntry& GetLocalMember() const = 0;

    // Makes a lobby of at most memberLimit members (1 to kMaxLobbyMembers)
    // owned by this member, leaving any lobby it was in first.
    virtual void CreateLobby(uint32_t memberLimit, CreateCompletion completion) = 0;
    // Enters a lobby; Failed when it does not exist, is full or cannot be
    // reached. Leaves any lobby it was in first.
    virtual void JoinLobby(uint64_t lobbyId, JoinCompletion completion) = 0;
    // Leaves the current lobby (no answer; the state is empty at once) and
    // calls off a create or join still under way (it ends as Cancelled).
    virtual void LeaveLobby() = 0;
    // The live lobbies whose data pass every filter; keys compare as numbers.
    virtual void SearchLobbies(const std::vector<LobbyFilter>& filters, SearchCompletion completion) = 0;

    // The current lobby as last read: id (0 outside a lobby), owner, members
    // in the order they joined, and data.
    virtual const LobbyState& GetLobby() const = 0;
    // Whether the store answered this member's last look at its lobby. While
    // it does not, the lobby's changes (members leaving among them) cannot be
    // seen, however long ago they happened.
    virtual bool IsReachable() const { return true; }
    // Sets one value of the current lobby's data. Only the owner writes: false
    // (nothing written) for a member that does not own the lobby, outside a
    // lobby, or for a key or value over the size limits. The value reaches the
    // store on the service's thread.
    virtual bool SetLobbyData(const std::string& key, const std::string& value) = 0;

    // A user's name as the store last learned it (from a lobby or a board);
    // empty while it is not known.
    virtual std::string GetUserName(uint64_t userId) const = 0;

    // Finds a board by name, making it when it does not exist yet.
    virtual void FindBoard(const std::string& name, FindBoardCompletion completion) = 0;
    // Puts this user's score on the board, replacing any earlier one; the
    // completion gets the user's 1-based rank after the change.
    virtual void UploadScore(uint64_t board, int32_t score, int32_t detail, UploadCompletion completion) = 0;
    // Downloads entries: for GlobalRange the ranks first to last (1-based,
    // inclusive); AroundUser this user's entry (none when it has none);
    // Friends the entries of this user's friends, which hold the user's own.
    virtual void DownloadScores(uint64_t board, BoardRequest request, int32_t first, int32_t last,
                                DownloadCompletion completion) = 0;
};

} // namespace Platform
