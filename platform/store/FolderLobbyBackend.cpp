/*
 * Keeps lobbies and score boards as text files in one folder that processes on this machine, or on
 * machines sharing the folder, use to find and join each other. Every change takes the folder's
 * lock file, reads the whole lobby or board file, edits the parsed record and writes it back whole
 * before the lock is dropped. Liveness rests on beat counters in the lobby files: this object
 * remembers when each counter last changed, per member in m_seen and per lobby in m_lobbySeen, and
 * drops members or whole lobbies whose counters stop moving. Board handles are positions in
 * m_boards and mean something only within this object.
 */
#include "platform/store/FolderLobbyBackend.h"

#include "platform/os/AtomicFile.h"
#include "platform/os/HighResolutionClock.h"
#include "platform/os/UserFolders.h"
#include "platform/store/BoardRecord.h"
#include "platform/store/LobbyFilters.h"
#include "platform/store/UserFiles.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{

namespace
{

// Files are as open as their folder: private in the user's own runtime
// folder, readable and writable by everyone who shares a folder made for it.
mode_t FileModeOf(const std::string& folder)
{
    // Only the read and write bits of the folder's mode are kept: a 0777 folder gives 0666 files,
    // a 0700 folder gives 0600. A folder that cannot be examined gives 0600.
    struct stat info;
    return stat(folder.c_str(), &info) == 0 ? (info.st_mode & 0666) : 0600;
}

// The folder's lock, held while one lobby or board file is read, changed and
// replaced. Waiting for it is bounded: a machine that holds it longer has
// hung, and the request fails instead of hanging too.
class FolderLock
{
public:
    explicit FolderLock(const std::string& folder)
    {
        const std::string path = folder + "/lobbies.lock";
        // The lock file is created on first use and kept; only the flock on it matters, never its
        // contents.
        m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        (void)fchmod(m_fd, FileModeOf(folder));
        const double giveUp = GetClockSeconds() + FolderLobbyBackend::kLockWaitSeconds;
        // Non-blocking attempts are polled every 5 ms so the wait can end at kLockWaitSeconds;
        // EWOULDBLOCK and EINTR retry, any other error gives up at once.
        while (flock(m_fd, LOCK_EX | LOCK_NB) != 0)
        {
            if ((errno != EWOULDBLOCK && errno != EINTR) || GetClockSeconds() >= giveUp)
            {
                close(m_fd);
                m_fd = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            close(m_fd); // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Every caller checks this before touching files; a failed constructor leaves m_fd at -1.
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

enum class FileRead
{
    Read,
    Missing,
    TooLarge,
};

// Missing covers an absent or non-regular file as well as one whose read came up short; callers
// cannot tell these apart.
FileRead ReadWholeFile(const std::string& path, size_t maxBytes, std::string& text)
{
    uint32_t size = 0;
    if (!GetRegularFileSize(path, size))
        return FileRead::Missing;
    // The size is checked before the buffer is allocated, so an oversized file never gets one.
    if (size > maxBytes)
        return FileRead::TooLarge;
    text.assign(size, '\0');
    if (size > 0 && ReadFilePrefix(path, text.data(), size) != size)
        return FileRead::Missing; // replaced or removed while being read
    return FileRead::Read;
}

// Wall-clock milliseconds, stored as a lobby's creation time so SearchLobbies can list lobbies of
// every process in creation order.
uint64_t CalendarMs()
{
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count());
}

bool WriteText(const std::string& path, const std::string& text)
{
    if (!WriteFileAtomically(path, text.data(), text.size()))
        return false;
    // Every path here is the folder plus "/" and a file name, so rfind finds the folder.
    const std::string folder = path.substr(0, path.rfind('/'));
    const mode_t mode = FileModeOf(folder);
    // chmod runs only when the folder asks for a mode other than 0600.
    return mode == 0600 || chmod(path.c_str(), mode) == 0;
}

} // namespace

FolderLobbyBackend::FolderLobbyBackend(std::string folder) : m_folder(std::move(folder)) {}

std::string FolderLobbyBackend::DefaultFolder()
{
    // A non-empty VANTORR_LOBBY_FOLDER wins; otherwise "lobbies" inside the user's runtime folder,
    // or an empty string when there is none, which Open then refuses.
    const char* const configured = std::getenv("VANTORR_LOBBY_FOLDER");
    if (configured != nullptr && configured[0] != '\0')
        return configured;
    const std::string runtime = GetUserRuntimeFolder();
    return runtime.empty() ? std::string() : runtime + "/lobbies";
}

bool FolderLobbyBackend::Open(std::string& error)
{
    if (m_folder.empty())
    {
        error = "no folder for the lobbies can be named";
        return false;
    }
    if (!MakeFolders(m_folder))
    {
        error = "the lobby folder " + m_folder + " cannot be made";
        return false;
    }
    // The lock is taken once only to prove it can be; it is released as Open returns.
    FolderLock lock(m_folder);
    if (!lock.IsHeld())
    {
        error = "the lock of the lobby folder " + m_folder + " cannot be taken";
        return false;
    }
    return true;
}

std::string FolderLobbyBackend::LobbyPath(uint64_t lobbyId) const
{
    // "/lobby-", 16 hex digits and ".txt" make 27 characters, well inside the buffer; the fixed
    // width is what SearchLobbies matches on.
    char name[40];
    std::snprintf(name, sizeof name, "/lobby-%016" PRIx64 ".txt", lobbyId);
    return m_folder + name;
}

std::string FolderLobbyBackend::BoardPath(uint64_t board) const
{
    // Handles are 1-based indices into m_boards; 0 and unknown handles give an empty path, which
    // callers treat as failure.
    if (board == 0 || board > m_boards.size())
        return std::string();
    return m_folder + "/board-" + m_boards[board - 1] + ".txt";
}

FolderLobbyBackend::ReadResult FolderLobbyBackend::ReadLobby(const std::string& path,
                                                             LobbyRecord& record) const
{
    std::string text;
    switch (ReadWholeFile(path, LobbyRecord::kMaxFileBytes, text))
    {
    case FileRead::Missing:
        return ReadResult::Missing;
    case FileRead::TooLarge:
        // An oversized lobby file is treated like one that does not parse.
        return ReadResult::Damaged;
    case FileRead::Read:
        break;
    }
    return record.Parse(text) ? ReadResult::Read : ReadResult::Damaged;
}

bool FolderLobbyBackend::WriteLobby(const LobbyRecord& record) const
{
    const std::string path = LobbyPath(record.id);
    // A lobby with no members is kept as no file at all; a file already gone counts as success.
    if (record.members.empty())
        return unlink(path.c_str()) == 0 || errno == ENOENT;
    return WriteText(path, record.Format());
}

bool FolderLobbyBackend::CreateLobby(uint64_t lobbyId, uint32_t memberLimit, const LobbyMemberEntry& self)
{
    FolderLock lock(m_folder);
    LobbyRecord record;
    // Creating succeeds only when no file of that id exists; an existing or damaged file refuses
    // it.
    if (!lock.IsHeld() || ReadLobby(LobbyPath(lobbyId), record) != ReadResult::Missing)
        return false;
    record.id = lobbyId;
    record.memberLimit = memberLimit;
    record.ownerId = self.id;
    record.createdMs = CalendarMs();
    record.members.push_back(LobbyRecord::Member{self, 0});
    return WriteLobby(record);
}

LobbyBackend::JoinResult FolderLobbyBackend::JoinLobby(uint64_t lobbyId, const LobbyMemberEntry& self)
{
    FolderLock lock(m_folder);
    if (!lock.IsHeld())
        return JoinResult::Failed;
    LobbyRecord record;
    switch (ReadLobby(LobbyPath(lobbyId), record))
    {
    case ReadResult::Missing:
        return JoinResult::Refused;
    case ReadResult::Damaged:
        std::fprintf(stderr, "The lobby file %s is damaged; it is left as it is.\n",
                     LobbyPath(lobbyId).c_str());
        return JoinResult::Refused;
    case ReadResult::Read:
        break;
    }
    // A member already listed is updated in place, keeping its beat, and is not checked against
    // the limit; only a new member can be refused for a full lobby.
    if (LobbyRecord::Member* member = record.FindMember(self.id))
        member->entry = self; // entering again after a crash
    else if (record.members.size() >= record.memberLimit)
        return JoinResult::Refused;
    else
        record.members.push_back(LobbyRecord::Member{self, 0});
    return WriteLobby(record) ? JoinResult::Joined : JoinResult::Failed;
}

void FolderLobbyBackend::LeaveLobby(uint64_t lobbyId, uint64_t memberId)
{
    FolderLock lock(m_folder);
    LobbyRecord record;
    // Leaving a lobby that is gone, damaged or does not list the member changes nothing.
    if (!lock.IsHeld() || ReadLobby(LobbyPath(lobbyId), record) != ReadResult::Read ||
        record.FindMember(memberId) == nullptr)
        return;
    // WriteLobby deletes the file when the last member has left.
    record.RemoveMember(memberId);
    WriteLobby(record);
}

bool FolderLobbyBackend::RemoveSilent(LobbyRecord& record, uint64_t selfId, double now)
{
    std::vector<uint64_t> silent;
    for (const LobbyRecord::Member& member : record.members)
    {
        // The caller has just raised its own beat, so it is never judged silent here.
        if (member.entry.id == selfId)
            continue;
        // Keyed by lobby and member, since one member id can be listed in several lobbies; `at` of
        // 0.0 marks a pair this object has not seen yet.
        Seen& seen = m_seen[{record.id, member.entry.id}];
        // Silence is timed on this process's clock from the moment it last saw the beat change, so
        // other machines' clocks never enter. Example: a member whose beat stays at 7 from a first
        // sighting at second 100 is removed at the first call after second 100 plus
        // kSilenceSeconds.
        if (seen.at == 0.0 || seen.beat != member.beat)
            seen = Seen{member.beat, now};
        else if (now - seen.at > kSilenceSeconds)
            silent.push_back(member.entry.id);
    }
    for (const uint64_t id : silent)
    {
        // Removed members are also forgotten in m_seen, so a later rejoin starts a fresh timer.
        record.RemoveMember(id);
        m_seen.erase({record.id, id});
    }
    return !silent.empty();
}

namespace
{
// The sum changes whenever any member beats, so one number shows whether the lobby is alive.
uint64_t SumOfBeats(const LobbyRecord& record)
{
    uint64_t sum = 0;
    for (const LobbyRecord::Member& member : record.members)
        sum += member.beat;
    return sum;
}
} // namespace

bool FolderLobbyBackend::IsStale(const LobbyRecord& record, double now)
{
    const uint64_t beats = SumOfBeats(record);
    Seen& seen = m_lobbySeen[record.id];
    // A first sighting or any change restarts the timer and is never stale.
    if (seen.at == 0.0 || seen.beat != beats)
    {
        seen = Seen{beats, now};
        return false;
    }
    return now - seen.at > kStaleSeconds;
}

bool FolderLobbyBackend::RemoveStale(const std::string& path, double now)
{
    FolderLock lock(m_folder);
    LobbyRecord record;
    // Staleness is asked again under the lock on a fresh read, so a lobby that got a beat since
    // the unlocked read is kept.
    if (!lock.IsHeld() || ReadLobby(path, record) != ReadResult::Read || !IsStale(record, now))
        return false;
    // The file goes whole, with every member still listed in it.
    unlink(path.c_str());
    m_lobbySeen.erase(record.id);
    return true;
}

LobbyBackend::BeatResult FolderLobbyBackend::Heartbeat(uint64_t lobbyId, uint64_t memberId, LobbyState& state)
{
    FolderLock lock(m_folder);
    if (!lock.IsHeld())
        return BeatResult::Failed;
    LobbyRecord record;
    switch (ReadLobby(LobbyPath(lobbyId), record))
    {
    case ReadResult::Missing:
        return BeatResult::Removed;
    case ReadResult::Damaged:
        std::fprintf(stderr, "The lobby file %s is damaged; it is left as it is.\n",
                     LobbyPath(lobbyId).c_str());
        return BeatResult::Removed;
    case ReadResult::Read:
        break;
    }
    LobbyRecord::Member* const self = record.FindMember(memberId);
    // A member absent from the file has left or was removed as silent by another process.
    if (self == nullptr)
        return BeatResult::Removed;
    // Raising its own beat is what other processes watch in RemoveSilent and IsStale.
    ++self->beat;
    RemoveSilent(record, memberId, GetClockSeconds());
    // The file is written back even when nobody was removed, since the beat has changed.
    if (!WriteLobby(record))
        return BeatResult::Failed;
    state = record.ToState();
    return BeatResult::Listed;
}

bool FolderLobbyBackend::SetLobbyData(uint64_t lobbyId, uint64_t memberId, const std::string& key,
                                      const std::string& value)
{
    FolderLock lock(m_folder);
    LobbyRecord record;
    // Only the lobby's owner may change its data.
    if (!lock.IsHeld() || ReadLobby(LobbyPath(lobbyId), record) != ReadResult::Read ||
        record.ownerId != memberId)
        return false;
    // Replacing an existing key works even when the lobby holds kMaxLobbyDataKeys keys; only a new
    // key is refused then.
    if (record.data.count(key) == 0 && record.data.size() >= kMaxLobbyDataKeys)
        return false;
    record.data[key] = value;
    return WriteLobby(record);
}

bool FolderLobbyBackend::SearchLobbies(const std::vector<LobbyFilter>& filters,
                                       std::vector<LobbyListing>& lobbies)
{
    DIR* const folder = opendir(m_folder.c_str());
    if (folder == nullptr)
        return false;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(folder))
    {
        const std::string name = entry->d_name;
        // Matches exactly the names LobbyPath makes: 6 characters for "lobby-", 16 hex digits, 4
        // for ".txt", 26 in all.
        if (name.size() == 26 && name.compare(0, 6, "lobby-") == 0 && name.compare(22, 4, ".txt") == 0)
            names.push_back(name);
    }
    closedir(folder);

    std::vector<LobbyRecord> found;
    const double now = GetClockSeconds();
    std::map<uint64_t, Seen> stillThere;
    for (const std::string& name : names)
    {
        const std::string path = m_folder + "/" + name;
        LobbyRecord record;
        // The listing reads each file without the folder lock; only removing a stale lobby takes
        // it.
        if (ReadLobby(path, record) != ReadResult::Read)
            continue;
        // Nobody has beaten its heart for long: every member is gone.
        if (IsStale(record, now) && RemoveStale(path, now))
            continue;
        // Lobbies still present carry their timers into the new map, full ones included, so their
        // timers keep running.
        stillThere[record.id] = m_lobbySeen[record.id];
        // Full lobbies and lobbies failing the filters are left out of the results.
        if (record.members.size() >= record.memberLimit || !PassesLobbyFilters(record.data, filters))
            continue;
        found.push_back(std::move(record));
    }
    // Lobbies gone from the folder are forgotten.
    m_lobbySeen = std::move(stillThere);
    // Oldest first, the id breaking ties, then cut off at kMaxSearchResults.
    std::sort(found.begin(), found.end(),
              [](const LobbyRecord& a, const LobbyRecord& b)
              { return a.createdMs != b.createdMs ? a.createdMs < b.createdMs : a.id < b.id; });
    lobbies.clear();
    for (const LobbyRecord& record : found)
    {
        if (lobbies.size() == kMaxSearchResults)
            break;
        lobbies.push_back(LobbyListing{record.id, record.data});
    }
    return true;
}

bool FolderLobbyBackend::FindBoard(const std::string& name, BoardInfo& board)
{
    if (!IsBoardName(name))
        return false;
    // A name gets a handle the first time it is asked for and keeps it, even when the rest of this
    // call fails.
    const auto known = std::find(m_boards.begin(), m_boards.end(), name);
    if (known == m_boards.end())
        m_boards.push_back(name);
    board.handle =
        static_cast<uint64_t>(std::find(m_boards.begin(), m_boards.end(), name) - m_boards.begin()) + 1;

    FolderLock lock(m_folder);
    if (!lock.IsHeld())
        return false;
    const std::string path = BoardPath(board.handle);
    std::string text;
    BoardRecord record;
    switch (ReadWholeFile(path, BoardRecord::kMaxFileBytes, text))
    {
    case FileRead::Missing:
        // A board file that does not exist is made as an empty board: only the header and "next
        // 1".
        if (!WriteText(path, record.Format()))
            return false;
        break;
    case FileRead::TooLarge:
        // An oversized board file fails and is left untouched.
        return false;
    case FileRead::Read:
        if (!record.Parse(text))
        {
            std::fprintf(stderr, "The board file %s is damaged; it is left as it is.\n", path.c_str());
            return false;
        }
        break;
    }
    // The count is of stored entries, read under the lock.
    board.entryCount = static_cast<int32_t>(record.entries.size());
    return true;
}

bool FolderLobbyBackend::UploadScore(uint64_t board, const BoardEntry& entry, int32_t& rank)
{
    const std::string path = BoardPath(board);
    if (path.empty())
        return false;
    FolderLock lock(m_folder);
    std::string text;
    BoardRecord record;
    // The board file must already exist and parse; FindBoard is what creates it.
    if (!lock.IsHeld() || ReadWholeFile(path, BoardRecord::kMaxFileBytes, text) != FileRead::Read ||
        !record.Parse(text))
        return false;
    rank = record.Upload(entry.userId, entry.name, entry.score, entry.detail);
    // A rank of 0 means a new user met a full board, and nothing is written.
    return rank != 0 && WriteText(path, record.Format());
}

bool FolderLobbyBackend::DownloadScores(uint64_t board, BoardRequest request, int32_t first, int32_t last,
                                        uint64_t userId, int32_t& entryCount,
                                        std::vector<BoardEntry>& entries)
{
    const std::string path = BoardPath(board);
    std::string text;
    BoardRecord record;
    // Downloading reads the file without the folder lock.
    if (path.empty() || ReadWholeFile(path, BoardRecord::kMaxFileBytes, text) != FileRead::Read ||
        !record.Parse(text))
        return false;
    const std::vector<BoardEntry> ranked = record.Ranked();
    entryCount = static_cast<int32_t>(ranked.size());
    entries.clear();
    for (const BoardEntry& entry : ranked)
    {
        // GlobalRange keeps ranks from first to last inclusive; any other request keeps only the
        // entry of userId. Example: first 1 and last 10 on a board of 25 give 10 entries while
        // entryCount is 25.
        const bool wanted = request == BoardRequest::GlobalRange ? entry.rank >= first && entry.rank <= last
                                                                 : entry.userId == userId;
        if (wanted)
            entries.push_back(entry);
    }
    return true;
}

} // namespace Platform
