/*
 * Keeps lobbies, member heartbeats and score boards on a Redis server through hiredis. Each lobby
 * is one hash holding limit, owner, created, next, an "m:<id>" record per member and a "d:<key>"
 * field per data entry. One set lists the lobby ids, and each member has a beat key that expires
 * after the silence time unless Heartbeat renews it. Each change that depends on what was read
 * follows WATCH, ReadLobby, then Commit's MULTI/EXEC, and is retried when another client changed
 * the hash in between. Boards are sorted sets with a companion hash, reached through handles
 * FindBoard hands out.
 */
#include "platform/store/RedisLobbyBackend.h"

#include "platform/store/BoardRecord.h"
#include "platform/store/FolderText.h"
#include "platform/store/LobbyFilters.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

namespace Platform
{

namespace
{

// The set of all lobby ids that SearchLobbies scans.
const char kLobbySet[] = "vantorr:lobbies";
// More fields than any lobby within the limits holds: a bigger hash is not read.
constexpr size_t kMaxLobbyFields = 8 + kMaxLobbyMembers + kMaxLobbyDataKeys;
// Attempts per read-then-write change before a steady conflict is reported as failure.
constexpr int kTransactionTries = 5;

// The lobby's hash; its EXPIRE is renewed on every successful heartbeat.
std::string LobbyKey(uint64_t lobbyId)
{
    return "vantorr:lobby:" + std::to_string(lobbyId);
}

// Exists only while its member keeps beating; it expires SilenceMs after the last SET.
std::string BeatKey(uint64_t lobbyId, uint64_t memberId)
{
    return "vantorr:beat:" + std::to_string(lobbyId) + ":" + std::to_string(memberId);
}

std::string BoardKey(const std::string& name)
{
    return "vantorr:board:" + name;
}

// Per board: user id to "detail hexname", beside the sorted set of scores.
std::string BoardInfoKey(const std::string& name)
{
    return "vantorr:board:" + name + ":info";
}

// The silence time in whole milliseconds for the PX option; fractions of a millisecond are cut
// off.
std::string SilenceMs()
{
    return std::to_string(static_cast<int>(LobbyBackend::kSilenceSeconds * 1000));
}

// Five space-separated words: join number, address, port, hex key and hex name. The join number
// orders members; the creator gets 0 and each joiner the lobby's "next" value.
std::string FormatMember(uint64_t join, const LobbyMemberEntry& entry)
{
    return std::to_string(join) + " " + std::to_string(entry.endpoint.address) + " " +
           std::to_string(entry.endpoint.port) + " " +
           ToHex(std::string(entry.key.begin(), entry.key.end())) + " " + HexOrEmpty(entry.name);
}

// Refuses anything but five words, a key of the wrong length or an over-long name, which ReadLobby
// treats as a damaged lobby.
bool ParseMember(uint64_t id, const std::string& text, uint64_t& join, LobbyMemberEntry& entry)
{
    std::vector<std::string> words;
    std::string key;
    entry.id = id;
    if (!SplitWords(text, 5, words) || !ParseDecimal(words[0], join) ||
        !ParseDecimal(words[1], entry.endpoint.address) || !ParseDecimal(words[2], entry.endpoint.port) ||
        !FromHex(words[3], key) || key.size() != entry.key.size() || !FromHexOrEmpty(words[4], entry.name) ||
        entry.name.size() > kMaxMemberNameBytes)
        return false;
    std::copy(key.begin(), key.end(), entry.key.begin());
    return true;
}

// Empty for a null or non-string reply, such as a field that does not exist.
std::string Text(const redisReply* reply)
{
    return reply != nullptr && reply->type == REDIS_REPLY_STRING ? std::string(reply->str, reply->len)
                                                                 : std::string();
}

} // namespace

void RedisLobbyBackend::ReplyDeleter::operator()(redisReply* reply) const
{
    freeReplyObject(reply);
}

// Splits at the last colon. If the port is not decimal, m_host stays empty and Connect reports the
// address as malformed. Ignoring SIGPIPE affects the whole process.
RedisLobbyBackend::RedisLobbyBackend(std::string address, std::string password)
    : m_password(std::move(password))
{
    const size_t colon = address.rfind(':');
    if (colon != std::string::npos && ParseDecimal(address.substr(colon + 1), m_port))
        m_host = address.substr(0, colon);
    // A server that closes the connection must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
}

RedisLobbyBackend::~RedisLobbyBackend()
{
    Drop();
}

bool RedisLobbyBackend::Open(std::string& error)
{
    return Connect(error);
}

// Reconnects only when there is no context, which Command clears on a failed reply. The timeout
// bounds both the connect and, through redisSetTimeout, each later command.
bool RedisLobbyBackend::Connect(std::string& error)
{
    if (m_context != nullptr)
        return true;
    if (m_host.empty() || m_port <= 0 || m_port > 65535)
    {
        error = "the lobby server address is not host:port";
        return false;
    }
    timeval timeout{static_cast<time_t>(kCommandSeconds), 0};
    m_context = redisConnectWithTimeout(m_host.c_str(), m_port, timeout);
    if (m_context == nullptr || m_context->err != 0)
    {
        error = "the lobby server " + m_host + ":" + std::to_string(m_port) + " cannot be reached" +
                (m_context != nullptr ? std::string(": ") + m_context->errstr : std::string());
        Drop();
        return false;
    }
    redisSetTimeout(m_context, timeout);
    NoteLocalAddress();
    if (!m_password.empty() && !Command({"AUTH", m_password}))
    {
        error = "the lobby server refused the password";
        return false;
    }
    return true;
}

// Records the local IPv4 address of the connection to the server as text; m_localAddress keeps its
// old value when that cannot be read.
void RedisLobbyBackend::NoteLocalAddress()
{
    sockaddr_in local{};
    socklen_t length = sizeof(local);
    char text[INET_ADDRSTRLEN] = {};
    if (getsockname(m_context->fd, reinterpret_cast<sockaddr*>(&local), &length) == 0 &&
        local.sin_family == AF_INET && inet_ntop(AF_INET, &local.sin_addr, text, sizeof(text)) != nullptr)
        m_localAddress = text;
}

void RedisLobbyBackend::Drop()
{
    if (m_context != nullptr)
        redisFree(m_context);
    m_context = nullptr;
}

// Every command goes through here. Arguments go with their lengths, so binary values and spaces
// pass unchanged. No reply at all, from an I/O error or a timeout, drops the connection; callers
// use the null context to stop retrying. An error reply returns null but keeps the connection.
RedisLobbyBackend::Reply RedisLobbyBackend::Command(const std::vector<std::string>& args)
{
    std::string error;
    if (!Connect(error))
        return nullptr;
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const std::string& arg : args)
    {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    Reply reply(static_cast<redisReply*>(
        redisCommandArgv(m_context, static_cast<int>(args.size()), argv.data(), lengths.data())));
    if (!reply)
    {
        Drop();
        return nullptr;
    }
    if (reply->type == REDIS_REPLY_ERROR)
    {
        // The server's words, never the command (which may hold the password).
        std::fprintf(stderr, "The lobby server answered %s with an error: %.*s\n", args[0].c_str(),
                     static_cast<int>(std::min<size_t>(reply->len, 200)), reply->str);
        return nullptr;
    }
    return reply;
}

// Failed means the server could not be asked. Missing covers an absent hash and one this code
// cannot read as a lobby. Read fills lobby with members ordered by join number; other fields such
// as "created" are skipped.
RedisLobbyBackend::ReadResult RedisLobbyBackend::ReadLobby(uint64_t lobbyId, Lobby& lobby)
{
    const Reply reply = Command({"HGETALL", LobbyKey(lobbyId)});
    if (!reply || reply->type != REDIS_REPLY_ARRAY)
        return ReadResult::Failed;
    if (reply->elements == 0)
        return ReadResult::Missing;
    if (reply->elements % 2 != 0 || reply->elements > 2 * kMaxLobbyFields)
        return ReadResult::Missing; // not a lobby this game wrote

    lobby = Lobby();
    lobby.state.lobbyId = lobbyId;
    std::vector<std::pair<uint64_t, LobbyMemberEntry>> members;
    bool valid = true;
    // Stops at the first bad field; the check after the loop reports the lobby as damaged.
    for (size_t i = 0; i + 1 < reply->elements && valid; i += 2)
    {
        const std::string field = Text(reply->element[i]);
        const std::string value = Text(reply->element[i + 1]);
        if (field == "limit")
            valid =
                ParseDecimal(value, lobby.state.memberLimit) && lobby.state.memberLimit <= kMaxLobbyMembers;
        else if (field == "owner")
            valid = ParseDecimal(value, lobby.state.ownerId);
        else if (field == "next")
            valid = ParseDecimal(value, lobby.nextJoin);
        else if (field.compare(0, 2, "m:") == 0)
        {
            uint64_t id = 0;
            uint64_t join = 0;
            LobbyMemberEntry entry;
            valid = ParseDecimal(field.substr(2), id) && id != 0 && ParseMember(id, value, join, entry);
            members.emplace_back(join, entry);
        }
        else if (field.compare(0, 2, "d:") == 0)
        {
            const std::string key = field.substr(2);
            valid = !key.empty() && key.size() <= kMaxLobbyKeyBytes && value.size() <= kMaxLobbyValueBytes;
            lobby.state.data[key] = value;
        }
    }
    // A hash without a "limit" field also ends here, since memberLimit stays 0.
    if (!valid || lobby.state.memberLimit == 0 || members.size() > lobby.state.memberLimit)
    {
        std::fprintf(stderr, "The lobby %s on the server is damaged; it is left as it is.\n",
                     LobbyKey(lobbyId).c_str());
        return ReadResult::Missing;
    }
    // Join numbers rise by one per join, so sorting on them restores the order members joined in.
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [join, entry] : members)
    {
        lobby.joinOrder.push_back(entry.id);
        lobby.state.members.push_back(entry);
    }
    return ReadResult::Read;
}

// Inside MULTI each command only queues, so a failed queue discards the whole transaction. EXEC
// answers nil when a watched key changed, and false is returned. Callers then check m_context to
// tell a conflict, worth retrying, from a lost connection.
bool RedisLobbyBackend::Commit(const std::vector<std::vector<std::string>>& commands)
{
    if (!Command({"MULTI"}))
        return false;
    for (const std::vector<std::string>& command : commands)
    {
        if (!Command(command))
        {
            Command({"DISCARD"});
            return false;
        }
    }
    const Reply reply = Command({"EXEC"});
    // A nil answer: a watched key changed, nothing was done.
    return reply && reply->type == REDIS_REPLY_ARRAY;
}

// Each leaving member loses its record and beat key. When nobody stays, the lobby hash and its set
// entry go. When the owner leaves, ownership passes to the earliest joiner left. With join order
// 7, 3, 9, owner 7 and 7 leaving, 3 becomes owner.
std::vector<std::vector<std::string>> RedisLobbyBackend::RemovalCommands(const Lobby& lobby,
                                                                         const std::vector<uint64_t>& leaving)
{
    const std::string key = LobbyKey(lobby.state.lobbyId);
    const std::string id = std::to_string(lobby.state.lobbyId);
    std::vector<std::vector<std::string>> commands;
    std::vector<uint64_t> staying;
    for (const uint64_t member : lobby.joinOrder)
    {
        if (std::find(leaving.begin(), leaving.end(), member) == leaving.end())
            staying.push_back(member);
        else
        {
            commands.push_back({"HDEL", key, "m:" + std::to_string(member)});
            commands.push_back({"DEL", BeatKey(lobby.state.lobbyId, member)});
        }
    }
    if (staying.empty())
    {
        commands.push_back({"DEL", key});
        commands.push_back({"SREM", kLobbySet, id});
    }
    else if (std::find(staying.begin(), staying.end(), lobby.state.ownerId) == staying.end())
        commands.push_back({"HSET", key, "owner", std::to_string(staying.front())});
    return commands;
}

// HSETNX on "limit" claims the id atomically, so a second create of the same id returns false. The
// rest is committed without WATCH, because the claim already keeps other creators out.
bool RedisLobbyBackend::CreateLobby(uint64_t lobbyId, uint32_t memberLimit, const LobbyMemberEntry& self)
{
    const std::string key = LobbyKey(lobbyId);
    const uint64_t now = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                   std::chrono::system_clock::now().time_since_epoch())
                                                   .count());
    const Reply created = Command({"HSETNX", key, "limit", std::to_string(memberLimit)});
    if (!created || created->type != REDIS_REPLY_INTEGER || created->integer != 1)
        return false;
    return Commit({{"HSET", key, "owner", std::to_string(self.id), "created", std::to_string(now), "next",
                    "1", "m:" + std::to_string(self.id), FormatMember(0, self)},
                   {"EXPIRE", key, std::to_string(kLobbyLifeSeconds)},
                   {"SET", BeatKey(lobbyId, self.id), "1", "PX", SilenceMs()},
                   {"SADD", kLobbySet, std::to_string(lobbyId)}});
}

LobbyBackend::JoinResult RedisLobbyBackend::JoinLobby(uint64_t lobbyId, const LobbyMemberEntry& self)
{
    const std::string key = LobbyKey(lobbyId);
    for (int attempt = 0; attempt < kTransactionTries; ++attempt)
    {
        if (!Command({"WATCH", key}))
            return JoinResult::Failed;
        Lobby lobby;
        const ReadResult read = ReadLobby(lobbyId, lobby);
        if (read != ReadResult::Read)
        {
            Command({"UNWATCH"});
            return read == ReadResult::Missing ? JoinResult::Refused : JoinResult::Failed;
        }
        // A member already listed may join again without counting against the limit. Its record is
        // rewritten with a new join number, which moves it to the end of the join order.
        const bool again =
            std::find(lobby.joinOrder.begin(), lobby.joinOrder.end(), self.id) != lobby.joinOrder.end();
        if (!again && lobby.state.members.size() >= lobby.state.memberLimit)
        {
            Command({"UNWATCH"});
            return JoinResult::Refused;
        }
        if (Commit({{"HSET", key, "next", std::to_string(lobby.nextJoin + 1), "m:" + std::to_string(self.id),
                     FormatMember(lobby.nextJoin, self)},
                    {"SET", BeatKey(lobbyId, self.id), "1", "PX", SilenceMs()}}))
            return JoinResult::Joined;
        // A connection that is still open means the commit lost to another client's change, so the
        // loop reads again.
        if (m_context == nullptr)
            return JoinResult::Failed;
    }
    return JoinResult::Failed;
}

// Does nothing when the lobby cannot be read or the member is not in it.
void RedisLobbyBackend::LeaveLobby(uint64_t lobbyId, uint64_t memberId)
{
    for (int attempt = 0; attempt < kTransactionTries; ++attempt)
    {
        if (!Command({"WATCH", LobbyKey(lobbyId)}))
            return;
        Lobby lobby;
        if (ReadLobby(lobbyId, lobby) != ReadResult::Read ||
            std::find(lobby.joinOrder.begin(), lobby.joinOrder.end(), memberId) == lobby.joinOrder.end())
        {
            Command({"UNWATCH"});
            return;
        }
        if (Commit(RemovalCommands(lobby, {memberId})) || m_context == nullptr)
            return;
    }
}

// Renews this member's beat and the lobby's expiry. In the same transaction it removes every other
// member whose beat key has expired. A lobby gone or a member no longer listed reads as Removed;
// only a failed command reads as Failed.
LobbyBackend::BeatResult RedisLobbyBackend::Heartbeat(uint64_t lobbyId, uint64_t memberId, LobbyState& state)
{
    const std::string key = LobbyKey(lobbyId);
    for (int attempt = 0; attempt < kTransactionTries; ++attempt)
    {
        if (!Command({"WATCH", key}))
            return BeatResult::Failed;
        Lobby lobby;
        const ReadResult read = ReadLobby(lobbyId, lobby);
        if (read != ReadResult::Read ||
            std::find(lobby.joinOrder.begin(), lobby.joinOrder.end(), memberId) == lobby.joinOrder.end())
        {
            Command({"UNWATCH"});
            return read == ReadResult::Failed ? BeatResult::Failed : BeatResult::Removed;
        }
        std::vector<uint64_t> silent;
        for (const uint64_t member : lobby.joinOrder)
        {
            if (member == memberId)
                continue;
            // Beat keys are not watched, so a member whose key lapses between this read and the
            // commit is caught on a later heartbeat.
            const Reply alive = Command({"EXISTS", BeatKey(lobbyId, member)});
            if (!alive)
                return BeatResult::Failed;
            if (alive->type == REDIS_REPLY_INTEGER && alive->integer == 0)
                silent.push_back(member);
        }
        std::vector<std::vector<std::string>> commands = RemovalCommands(lobby, silent);
        commands.push_back({"SET", BeatKey(lobbyId, memberId), "1", "PX", SilenceMs()});
        commands.push_back({"EXPIRE", key, std::to_string(kLobbyLifeSeconds)});
        if (Commit(commands))
        {
            // The returned state mirrors what RemovalCommands wrote without reading again. The new
            // owner is the first remaining member by join order, the same one RemovalCommands
            // picks.
            Lobby after = lobby;
            after.state.members.clear();
            for (const LobbyMemberEntry& entry : lobby.state.members)
            {
                if (std::find(silent.begin(), silent.end(), entry.id) == silent.end())
                    after.state.members.push_back(entry);
            }
            // The caller is never silent, so at least one member remains for front().
            if (!silent.empty() &&
                std::find(silent.begin(), silent.end(), lobby.state.ownerId) != silent.end())
                after.state.ownerId = after.state.members.front().id;
            state = after.state;
            return BeatResult::Listed;
        }
        if (m_context == nullptr)
            return BeatResult::Failed;
    }
    return BeatResult::Failed;
}

// Only the owner may write. A new key is refused once the data holds kMaxLobbyDataKeys keys, while
// an existing key can always be overwritten.
bool RedisLobbyBackend::SetLobbyData(uint64_t lobbyId, uint64_t memberId, const std::string& key,
                                     const std::string& value)
{
    for (int attempt = 0; attempt < kTransactionTries; ++attempt)
    {
        if (!Command({"WATCH", LobbyKey(lobbyId)}))
            return false;
        Lobby lobby;
        if (ReadLobby(lobbyId, lobby) != ReadResult::Read || lobby.state.ownerId != memberId ||
            (lobby.state.data.count(key) == 0 && lobby.state.data.size() >= kMaxLobbyDataKeys))
        {
            Command({"UNWATCH"});
            return false;
        }
        if (Commit({{"HSET", LobbyKey(lobbyId), "d:" + key, value}}))
            return true;
        if (m_context == nullptr)
            return false;
    }
    return false;
}

// Reads every listed lobby, so the cost grows with the set. A lobby that no longer reads is pruned
// from the set. Full lobbies and lobbies that fail the filters are skipped, and the rest are
// sorted oldest first by creation milliseconds, ties broken by id, and cut to kMaxSearchResults.
bool RedisLobbyBackend::SearchLobbies(const std::vector<LobbyFilter>& filters,
                                      std::vector<LobbyListing>& lobbies)
{
    const Reply ids = Command({"SMEMBERS", kLobbySet});
    if (!ids || ids->type != REDIS_REPLY_ARRAY)
        return false;
    std::vector<std::pair<std::string, Lobby>> found;
    for (size_t i = 0; i < ids->elements; ++i)
    {
        const std::string text = Text(ids->element[i]);
        uint64_t lobbyId = 0;
        Lobby lobby;
        if (!ParseDecimal(text, lobbyId))
            continue;
        const ReadResult read = ReadLobby(lobbyId, lobby);
        if (read == ReadResult::Failed)
            return false;
        if (read == ReadResult::Missing)
        {
            // Expired: its members all fell silent long ago.
            Command({"SREM", kLobbySet, text});
            continue;
        }
        if (lobby.state.members.size() >= lobby.state.memberLimit ||
            !PassesLobbyFilters(lobby.state.data, filters))
            continue;
        const Reply created = Command({"HGET", LobbyKey(lobbyId), "created"});
        found.emplace_back(Text(created.get()), lobby);
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b)
              {
                  uint64_t x = 0;
                  uint64_t y = 0;
                  ParseDecimal(a.first, x);
                  ParseDecimal(b.first, y);
                  return x != y ? x < y : a.second.state.lobbyId < b.second.state.lobbyId;
              });
    lobbies.clear();
    for (const auto& [created, lobby] : found)
    {
        if (lobbies.size() == kMaxSearchResults)
            break;
        lobbies.push_back(LobbyListing{lobby.state.lobbyId, lobby.state.data});
    }
    return true;
}

// A handle is the name's 1-based place in m_boards, stable for this backend's life and not shared
// with other processes. The name is registered even if the count cannot be read.
bool RedisLobbyBackend::FindBoard(const std::string& name, BoardInfo& board)
{
    if (!IsBoardName(name))
        return false;
    if (std::find(m_boards.begin(), m_boards.end(), name) == m_boards.end())
        m_boards.push_back(name);
    board.handle =
        static_cast<uint64_t>(std::find(m_boards.begin(), m_boards.end(), name) - m_boards.begin()) + 1;
    const Reply count = Command({"ZCARD", BoardKey(name)});
    if (!count || count->type != REDIS_REPLY_INTEGER)
        return false;
    board.entryCount = static_cast<int32_t>(count->integer);
    return true;
}

bool RedisLobbyBackend::UploadScore(uint64_t board, const BoardEntry& entry, int32_t& rank)
{
    // Handle 0 and handles never returned by FindBoard are refused.
    if (board == 0 || board > m_boards.size())
        return false;
    const std::string& name = m_boards[board - 1];
    const std::string user = std::to_string(entry.userId);
    const Reply count = Command({"ZCARD", BoardKey(name)});
    const Reply known = Command({"ZSCORE", BoardKey(name), user});
    // A user not yet on a full board is refused; a user already listed may always update.
    if (!count || !known ||
        (known->type == REDIS_REPLY_NIL && count->integer >= static_cast<long long>(kMaxBoardEntries)))
        return false;
    // ZADD replaces the user's score whether higher or lower. The two writes are not one
    // transaction.
    if (!Command({"ZADD", BoardKey(name), std::to_string(entry.score), user}) ||
        !Command(
            {"HSET", BoardInfoKey(name), user, std::to_string(entry.detail) + " " + HexOrEmpty(entry.name)}))
        return false;
    const Reply position = Command({"ZREVRANK", BoardKey(name), user});
    if (!position || position->type != REDIS_REPLY_INTEGER)
        return false;
    // ZREVRANK counts from 0 at the highest score, so the top score gets rank 1.
    rank = static_cast<int32_t>(position->integer) + 1;
    return true;
}

// Each id needs two commands, and one unreadable entry fails the whole read. Entries are appended
// with consecutive ranks from firstRank.
bool RedisLobbyBackend::ReadBoardEntries(const std::string& name, const std::vector<std::string>& ids,
                                         std::vector<BoardEntry>& entries, int32_t firstRank)
{
    for (size_t i = 0; i < ids.size(); ++i)
    {
        BoardEntry entry;
        const Reply score = Command({"ZSCORE", BoardKey(name), ids[i]});
        const Reply info = Command({"HGET", BoardInfoKey(name), ids[i]});
        std::vector<std::string> words;
        double value = 0.0;
        if (!score || !info || !ParseDecimal(ids[i], entry.userId) ||
            !SplitWords(Text(info.get()), 2, words) || !ParseDecimal(words[0], entry.detail) ||
            !FromHexOrEmpty(words[1], entry.name) || entry.name.size() > kMaxMemberNameBytes)
            return false;
        // The score text is parsed as a double and truncated to int32.
        value = std::strtod(Text(score.get()).c_str(), nullptr);
        entry.score = static_cast<int32_t>(value);
        entry.rank = firstRank + static_cast<int32_t>(i);
        entries.push_back(entry);
    }
    return true;
}

bool RedisLobbyBackend::DownloadScores(uint64_t board, BoardRequest request, int32_t first, int32_t last,
                                       uint64_t userId, int32_t& entryCount, std::vector<BoardEntry>& entries)
{
    if (board == 0 || board > m_boards.size())
        return false;
    const std::string& name = m_boards[board - 1];
    const Reply count = Command({"ZCARD", BoardKey(name)});
    if (!count || count->type != REDIS_REPLY_INTEGER)
        return false;
    entryCount = static_cast<int32_t>(count->integer);
    entries.clear();
    // Any request other than GlobalRange returns only the user's own entry, or none if the user
    // has no score.
    if (request != BoardRequest::GlobalRange)
    {
        const std::string user = std::to_string(userId);
        const Reply position = Command({"ZREVRANK", BoardKey(name), user});
        if (!position)
            return false;
        if (position->type != REDIS_REPLY_INTEGER)
            return true; // no entry of this user
        return ReadBoardEntries(name, {user}, entries, static_cast<int32_t>(position->integer) + 1);
    }
    // Ranks are 1-based and inclusive. With first 0 and last 10, first becomes 1 and ZREVRANGE 0 9
    // returns ranks 1 to 10. An empty or wholly non-positive range returns no entries and still
    // succeeds.
    if (last < first || last < 1)
        return true;
    first = std::max(first, 1);
    const Reply range =
        Command({"ZREVRANGE", BoardKey(name), std::to_string(first - 1), std::to_string(last - 1)});
    if (!range || range->type != REDIS_REPLY_ARRAY)
        return false;
    std::vector<std::string> ids;
    for (size_t i = 0; i < range->elements; ++i)
        ids.push_back(Text(range->element[i]));
    return ReadBoardEntries(name, ids, entries, first);
}

} // namespace Platform
