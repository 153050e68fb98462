#pragma once

#include "platform/store/PeerIdentity.h"
#include "platform/store/PeerTicket.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Platform
{

// The limits every lobby and board keeps, whichever store holds it: what
// another machine writes is read only within them.
constexpr uint32_t kMaxLobbyMembers = 16;
constexpr size_t kMaxLobbyDataKeys = 32;
constexpr size_t kMaxLobbyKeyBytes = 64;
constexpr size_t kMaxLobbyValueBytes = 8192;
constexpr size_t kMaxMemberNameBytes = 256;
constexpr size_t kMaxBoardNameBytes = 64;
constexpr size_t kMaxBoardEntries = 100000;
constexpr size_t kMaxSearchResults = 50;

// One member of a lobby as every other member sees it: its user id, persona
// name (UTF-8), where its peer transport listens and the key its tickets are
// signed with, so that the peer network can reach it.
struct LobbyMemberEntry
{
    uint64_t id = 0;
    std::string name;
    PeerEndpoint endpoint;
    PeerIdentity::PublicKey key{};
};

enum class LobbyComparison
{
    Equal,
    AtMost,
    AtLeast,
};

// A search filter: the lobby's value under key, read as an unsigned decimal
// number, compared with value. A lobby without the key, or whose value is not
// a number, does not pass.
struct LobbyFilter
{
    std::string key;
    uint32_t value = 0;
    LobbyComparison comparison = LobbyComparison::Equal;
};

using LobbyData = std::map<std::string, std::string>;

struct LobbyState
{
    uint64_t lobbyId = 0;
    uint64_t ownerId = 0;
    uint32_t memberLimit = 0;
    std::vector<LobbyMemberEntry> members; // in the order they joined
    LobbyData data;
};

// One lobby a search found, with its data.
struct LobbyListing
{
    uint64_t lobbyId = 0;
    LobbyData data;
};

// A change of the current lobby. For MemberEntered and MemberLeft, member is
// the member concerned and ownerId the owner after the change (when the owner
// left, every remaining member reads the same new owner: the earliest-joined
// one left). ConnectionLost: this member was removed from the lobby (it fell
// silent too long) and is in no lobby any more.
struct LobbyEvent
{
    enum class Kind
    {
        MemberEntered,
        MemberLeft,
        ConnectionLost,
    };
    Kind kind = Kind::MemberEntered;
    uint64_t lobbyId = 0;
    LobbyMemberEntry member;
    uint64_t ownerId = 0;
};

struct BoardInfo
{
    uint64_t handle = 0;
    int32_t entryCount = 0;
};

enum class BoardRequest
{
    GlobalRange,
    AroundUser,
    Friends,
};

// One score on a board: ranks are 1-based, higher scores first; the store
// keeps equal scores in an order of its own.
struct BoardEntry
{
    uint64_t userId = 0;
    std::string name;
    int32_t rank = 0;
    int32_t score = 0;
    int32_t detail = 0;
};

} // namespace Platform
