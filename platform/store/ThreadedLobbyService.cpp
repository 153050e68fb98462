/*
 * Runs a LobbyBackend on a worker thread and turns its blocking calls into requests that end
 * through RunCallbacks on the caller's thread. Each caller-side method registers a pending
 * completion with a deadline, then queues a job. The worker opens the backend before its first
 * job, runs jobs in order, and beats the heart of its current lobby between them. Answers come
 * back as deliveries queued under m_mutex. The worker keeps m_threadState and the caller keeps
 * m_state, m_pending, m_entering and m_names; the two exchange work through the job and delivery
 * queues and the stop flag.
 */
#include "platform/store/ThreadedLobbyService.h"

#include "platform/os/HighResolutionClock.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <random>
#include <utility>

namespace Platform
{

namespace
{

// Two draws are joined into 64 bits and the top bit is cleared, so the id fits a signed 64-bit
// value; zero means no lobby throughout, so it is drawn again.
uint64_t NewLobbyId()
{
    std::random_device device;
    uint64_t id = 0;
    while (id == 0)
        id = (static_cast<uint64_t>(device()) << 32 | device()) & 0x7fffffffffffffffull;
    return id;
}

const LobbyMemberEntry* FindEntry(const std::vector<LobbyMemberEntry>& members, uint64_t id)
{
    for (const LobbyMemberEntry& member : members)
    {
        if (member.id == id)
            return &member;
    }
    return nullptr;
}

// An empty value passes, an empty key does not; both sizes must be within the shared limits.
bool FitsLobbyData(const std::string& key, const std::string& value)
{
    return !key.empty() && key.size() <= kMaxLobbyKeyBytes && value.size() <= kMaxLobbyValueBytes;
}

} // namespace

// The local member's name is known before any lobby is joined. The thread starts last, after every
// member it reads is set.
ThreadedLobbyService::ThreadedLobbyService(std::unique_ptr<LobbyBackend> backend, LobbyServiceOptions options)
    : m_backend(std::move(backend)), m_options(std::move(options))
{
    m_names[m_options.localMember.id] = m_options.localMember.name;
    m_thread = std::thread([this] { Run(); });
}

// The flag is set under the mutex so the worker cannot miss it between its check and its wait.
// Joining lets it finish its current job and leave the lobby; queued jobs are skipped and queued
// deliveries never run.
ThreadedLobbyService::~ThreadedLobbyService()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
    // Moved out first, so a completion that calls back into the service finds no pending request.
    std::map<Handle, Pending> pending = std::move(m_pending);
    m_pending.clear();
    for (auto& [handle, call] : pending)
        call.finish(StoreResult::Cancelled);
}

// The deadline counts from the request, so time spent waiting in the job queue counts toward the
// timeout.
ThreadedLobbyService::Handle ThreadedLobbyService::AddPending(std::function<void(StoreResult)> finish)
{
    const Handle handle = m_nextHandle++;
    m_pending[handle] = Pending{GetClockSeconds() + m_options.requestTimeoutSeconds, std::move(finish)};
    return handle;
}

// Ends a request at most once: the completion is moved out and the entry erased before it runs, so
// a later timeout or cancel of the same handle returns false.
bool ThreadedLobbyService::Finish(Handle handle, StoreResult result)
{
    const auto found = m_pending.find(handle);
    if (found == m_pending.end())
        return false;
    std::function<void(StoreResult)> finish = std::move(found->second.finish);
    m_pending.erase(found);
    m_entering.erase(handle);
    finish(result);
    return true;
}

void ThreadedLobbyService::Enqueue(std::function<void()> job)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_all();
}

// Nothing is woken: deliveries wait for the next RunCallbacks.
void ThreadedLobbyService::Post(std::function<void()> delivery)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_deliveries.push_back(std::move(delivery));
}

// Deliveries run outside the lock so they may queue more; those posted meanwhile wait for the next
// call. Timeouts are judged after, so an answer that arrived in time wins over its deadline.
// Overdue handles are gathered first because Finish erases from the map.
void ThreadedLobbyService::RunCallbacks()
{
    std::vector<std::function<void()>> deliveries;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        deliveries.swap(m_deliveries);
    }
    for (std::function<void()>& delivery : deliveries)
        delivery();

    const double now = GetClockSeconds();
    std::vector<Handle> overdue;
    for (const auto& [handle, call] : m_pending)
    {
        if (now >= call.deadline)
            overdue.push_back(handle);
    }
    for (const Handle handle : overdue)
        Finish(handle, StoreResult::TimedOut);
}

// Jobs come before beats, so a long queue delays the heartbeat. The lock is dropped around each
// job and beat so callers can queue meanwhile. Without a lobby the loop wakes each second to
// recheck; the millisecond floor keeps a beat time that has almost come from spinning.
void ThreadedLobbyService::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        const double now = GetClockSeconds();
        if (m_stopping)
            break;
        if (!m_jobs.empty())
        {
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            // Opening is tried again before each job while it fails; each job sees m_opened false
            // and reports Failed.
            if (!m_opened)
            {
                std::string error;
                m_opened = m_backend->Open(error);
                if (!m_opened)
                    std::fprintf(stderr, "Lobbies cannot be reached: %s\n", error.c_str());
            }
            job();
            lock.lock();
            continue;
        }
        if (m_threadState.lobbyId != 0 && now >= m_nextBeat)
        {
            lock.unlock();
            BeatOnThread();
            lock.lock();
            continue;
        }
        const double wait = m_threadState.lobbyId != 0 ? m_nextBeat - now : 1.0;
        m_wake.wait_for(lock, std::chrono::duration<double>(std::max(wait, 0.001)));
    }
    lock.unlock();
    // Leaving is the last word to the store: the other members then see the
    // departure at once instead of after the silence.
    if (m_opened)
        LeaveOnThread();
}

// The local state is emptied whatever the backend does with the leave.
void ThreadedLobbyService::LeaveOnThread()
{
    if (m_threadState.lobbyId != 0)
        m_backend->LeaveLobby(m_threadState.lobbyId, m_options.localMember.id);
    m_threadState = LobbyState();
}

void ThreadedLobbyService::BeatOnThread()
{
    // The next beat is timed from the start of this one, so a slow answer shortens the wait to the
    // next.
    m_nextBeat = GetClockSeconds() + m_options.heartbeatSeconds;
    LobbyState state;
    const LobbyBackend::BeatResult beat =
        m_backend->Heartbeat(m_threadState.lobbyId, m_options.localMember.id, state);
    // Removed counts as answered: the store was reached.
    NoteBeatAnswered(beat != LobbyBackend::BeatResult::Failed);
    switch (beat)
    {
    case LobbyBackend::BeatResult::Listed:
        PostChanges(m_threadState, state);
        m_threadState = std::move(state);
        break;
    // This member is no longer listed; the caller hears ConnectionLost, and Deliver empties its
    // state.
    case LobbyBackend::BeatResult::Removed:
    {
        LobbyEvent event;
        event.kind = LobbyEvent::Kind::ConnectionLost;
        event.lobbyId = m_threadState.lobbyId;
        event.member = m_options.localMember;
        Post([this, event] { Deliver(event, LobbyState()); });
        m_threadState = LobbyState();
        break;
    }
    case LobbyBackend::BeatResult::Failed:
        // The store may come back; the other members judge the silence.
        break;
    }
}

// Posts only on a change, so m_reachable flips once per transition rather than on every beat.
void ThreadedLobbyService::NoteBeatAnswered(bool answered)
{
    if (answered == m_beatAnswered)
        return;
    m_beatAnswered = answered;
    Post([this, answered] { m_reachable = answered; });
}

// Builds the states between from and to so each event carries the lobby just after that one
// change: from {A,B} to {A,C} posts MemberLeft B with {A}, then MemberEntered C with {A,C}. The
// last posting copies to whole, bringing data and owner changes, unless the caller has left that
// lobby by then.
void ThreadedLobbyService::PostChanges(const LobbyState& from, const LobbyState& to)
{
    LobbyState after = from;
    for (const LobbyMemberEntry& member : from.members)
    {
        if (FindEntry(to.members, member.id) != nullptr)
            continue;
        // after began as a copy of from, so the departing id is there to erase.
        after.members.erase(std::find_if(after.members.begin(), after.members.end(),
                                         [&](const LobbyMemberEntry& m) { return m.id == member.id; }));
        after.ownerId = to.ownerId;
        const LobbyEvent event{LobbyEvent::Kind::MemberLeft, to.lobbyId, member, to.ownerId};
        Post([this, event, after] { Deliver(event, after); });
    }
    for (const LobbyMemberEntry& member : to.members)
    {
        if (FindEntry(from.members, member.id) != nullptr)
            continue;
        after.members.push_back(member);
        after.ownerId = to.ownerId;
        const LobbyEvent event{LobbyEvent::Kind::MemberEntered, to.lobbyId, member, to.ownerId};
        Post([this, event, after] { Deliver(event, after); });
    }
    // Data and owner changes that came without a member change.
    Post(
        [this, to]
        {
            if (m_state.lobbyId == to.lobbyId)
                m_state = to;
        });
}

// Runs on the caller's thread; after replaces m_state whole, so events applied in posted order
// follow the worker's view step by step.
void ThreadedLobbyService::Deliver(const LobbyEvent& event, const LobbyState& after)
{
    // A change of a lobby this member has left since is no longer news.
    if (event.lobbyId == 0 || event.lobbyId != m_state.lobbyId)
        return;
    m_state = after;
    // A departing member's name is learned too, so it stays known after they leave.
    if (event.kind == LobbyEvent::Kind::ConnectionLost)
        m_state = LobbyState();
    else
        LearnNames({event.member});
    if (m_eventHandler)
        m_eventHandler(event);
}

void ThreadedLobbyService::LearnNames(const std::vector<LobbyMemberEntry>& members)
{
    for (const LobbyMemberEntry& member : members)
        m_names[member.id] = member.name;
}

// The lobby id reaches the completion through the shared Answer, filled just before Finish.
void ThreadedLobbyService::CreateLobby(uint32_t memberLimit, CreateCompletion completion)
{
    struct Answer
    {
        LobbyState state;
    };
    auto answer = std::make_shared<Answer>();
    const Handle handle =
        AddPending([answer, completion = std::move(completion)](StoreResult result)
                   { completion(result, result == StoreResult::Ok ? answer->state.lobbyId : 0); });
    LeaveLobby();
    // The handle joins m_entering only after LeaveLobby, which would otherwise cancel this very
    // request.
    m_entering.insert(handle);
    Enqueue(
        [this, handle, answer, memberLimit]
        {
            // A join that succeeded here but whose answer the caller has not run yet leaves
            // m_threadState set while m_state is empty, so the worker leaves itself.
            LeaveOnThread();
            const uint64_t lobbyId = NewLobbyId();
            // A limit outside 1 to kMaxLobbyMembers, or a backend that did not open, makes no
            // backend call and fails the request.
            const bool created = m_opened && memberLimit >= 1 && memberLimit <= kMaxLobbyMembers &&
                                 m_backend->CreateLobby(lobbyId, memberLimit, m_options.localMember);
            LobbyState state;
            if (created)
            {
                std::fprintf(stderr,
                             "Lobby %" PRIu64 " created; others join it with connect_lobby=%" PRIu64 "\n",
                             lobbyId, lobbyId);
                state.lobbyId = lobbyId;
                state.ownerId = m_options.localMember.id;
                state.memberLimit = memberLimit;
                state.members.push_back(m_options.localMember);
                m_threadState = state;
                m_nextBeat = GetClockSeconds() + m_options.heartbeatSeconds;
            }
            Post(
                [this, handle, answer, created, state]
                {
                    if (!created)
                    {
                        Finish(handle, StoreResult::Failed);
                        return;
                    }
                    if (m_pending.count(handle) == 0)
                    {
                        // The request ended before the lobby was made: nobody waits
                        // for it, so it is left again.
                        Enqueue(
                            [this, lobbyId = state.lobbyId]
                            {
                                if (m_threadState.lobbyId == lobbyId)
                                    LeaveOnThread();
                            });
                        return;
                    }
                    m_state = state;
                    answer->state = state;
                    Finish(handle, StoreResult::Ok);
                });
        });
}

// The new lobby's state reaches the caller through m_state, set just before the completion runs.
void ThreadedLobbyService::JoinLobby(uint64_t lobbyId, JoinCompletion completion)
{
    const Handle handle = AddPending(std::move(completion));
    LeaveLobby();
    m_entering.insert(handle);
    Enqueue(
        [this, handle, lobbyId]
        {
            LeaveOnThread();
            LobbyState state;
            bool joined = false;
            StoreResult result = StoreResult::Failed;
            if (m_opened && lobbyId != 0)
            {
                const LobbyBackend::JoinResult join = m_backend->JoinLobby(lobbyId, m_options.localMember);
                // The join counts only once a heartbeat lists this member, which also fills state
                // from the store; a join whose beat fails is undone so the member does not linger
                // until its heartbeat key lapses.
                joined = join == LobbyBackend::JoinResult::Joined &&
                         m_backend->Heartbeat(lobbyId, m_options.localMember.id, state) ==
                             LobbyBackend::BeatResult::Listed;
                if (join == LobbyBackend::JoinResult::Joined && !joined)
                    m_backend->LeaveLobby(lobbyId, m_options.localMember.id);
            }
            if (joined)
            {
                m_threadState = state;
                m_nextBeat = GetClockSeconds() + m_options.heartbeatSeconds;
                result = StoreResult::Ok;
            }
            Post(
                [this, handle, joined, result, state]
                {
                    // A join whose request ended first is left again; the m_threadState check
                    // skips that when a later create or join has replaced the lobby.
                    if (joined && m_pending.count(handle) == 0)
                    {
                        Enqueue(
                            [this, lobbyId = state.lobbyId]
                            {
                                if (m_threadState.lobbyId == lobbyId)
                                    LeaveOnThread();
                            });
                        return;
                    }
                    if (joined)
                    {
                        m_state = state;
                        LearnNames(state.members);
                    }
                    Finish(handle, result);
                });
        });
}

void ThreadedLobbyService::LeaveLobby()
{
    // A create or join still on its way is called off: should it succeed on
    // the thread, its answer finds nobody waiting and leaves that lobby again.
    const std::set<Handle> entering = m_entering;
    // A copy is walked because Finish erases from m_entering.
    for (const Handle handle : entering)
        Finish(handle, StoreResult::Cancelled);
    if (m_state.lobbyId == 0)
        return;
    // Emptied at once, so the caller sees no lobby and SetLobbyData refuses before the worker has
    // left.
    m_state = LobbyState();
    Enqueue([this] { LeaveOnThread(); });
}

// A search neither leaves the lobby nor joins m_entering, so LeaveLobby does not cancel it.
void ThreadedLobbyService::SearchLobbies(const std::vector<LobbyFilter>& filters, SearchCompletion completion)
{
    auto found = std::make_shared<std::vector<LobbyListing>>();
    const Handle handle = AddPending(
        [found, completion = std::move(completion)](StoreResult result)
        { completion(result, result == StoreResult::Ok ? std::move(*found) : std::vector<LobbyListing>()); });
    Enqueue(
        [this, handle, found, filters]
        {
            std::vector<LobbyListing> lobbies;
            const bool ok = m_opened && m_backend->SearchLobbies(filters, lobbies);
            Post(
                [this, handle, found, ok, lobbies = std::move(lobbies)]() mutable
                {
                    *found = std::move(lobbies);
                    Finish(handle, ok ? StoreResult::Ok : StoreResult::Failed);
                });
        });
}

// Only the owner, as the caller last saw it, may write. The value shows in m_state at once; the
// worker writes it only if still in that lobby, and a failed write is only logged, leaving m_state
// apart from the store until a beat's state replaces it.
bool ThreadedLobbyService::SetLobbyData(const std::string& key, const std::string& value)
{
    if (m_state.lobbyId == 0 || m_state.ownerId != m_options.localMember.id || !FitsLobbyData(key, value))
        return false;
    m_state.data[key] = value;
    Enqueue(
        [this, lobbyId = m_state.lobbyId, key, value]
        {
            if (m_threadState.lobbyId != lobbyId)
                return;
            if (!m_backend->SetLobbyData(lobbyId, m_options.localMember.id, key, value))
                std::fprintf(stderr, "Lobby %" PRIu64 ": the value of %s was not written.\n", lobbyId,
                             key.c_str());
        });
    return true;
}

std::string ThreadedLobbyService::GetUserName(uint64_t userId) const
{
    const auto found = m_names.find(userId);
    // Names come from the local member, events, joins and board downloads; an unknown id gives an
    // empty string.
    return found != m_names.end() ? found->second : std::string();
}

void ThreadedLobbyService::FindBoard(const std::string& name, FindBoardCompletion completion)
{
    auto board = std::make_shared<BoardInfo>();
    const Handle handle =
        AddPending([board, completion = std::move(completion)](StoreResult result)
                   { completion(result, result == StoreResult::Ok ? *board : BoardInfo()); });
    Enqueue(
        [this, handle, board, name]
        {
            BoardInfo info;
            const bool ok = m_opened && m_backend->FindBoard(name, info);
            Post(
                [this, handle, board, ok, info]
                {
                    *board = info;
                    Finish(handle, ok ? StoreResult::Ok : StoreResult::Failed);
                });
        });
}

void ThreadedLobbyService::UploadScore(uint64_t board, int32_t score, int32_t detail,
                                       UploadCompletion completion)
{
    auto rank = std::make_shared<int32_t>(0);
    const Handle handle = AddPending([rank, completion = std::move(completion)](StoreResult result)
                                     { completion(result, result == StoreResult::Ok ? *rank : 0); });
    // The entry is built here from the local member before the job is queued.
    BoardEntry entry;
    entry.userId = m_options.localMember.id;
    entry.name = m_options.localMember.name;
    entry.score = score;
    entry.detail = detail;
    Enqueue(
        [this, handle, rank, board, entry]
        {
            int32_t newRank = 0;
            const bool ok = m_opened && m_backend->UploadScore(board, entry, newRank);
            Post(
                [this, handle, rank, ok, newRank]
                {
                    *rank = newRank;
                    Finish(handle, ok ? StoreResult::Ok : StoreResult::Failed);
                });
        });
}

void ThreadedLobbyService::DownloadScores(uint64_t board, BoardRequest request, int32_t first, int32_t last,
                                          DownloadCompletion completion)
{
    struct Answer
    {
        int32_t count = 0;
        std::vector<BoardEntry> entries;
    };
    auto answer = std::make_shared<Answer>();
    const Handle handle = AddPending(
        [answer, completion = std::move(completion)](StoreResult result)
        {
            if (result == StoreResult::Ok)
                completion(result, answer->count, std::move(answer->entries));
            else
                completion(result, 0, std::vector<BoardEntry>());
        });
    Enqueue(
        [this, handle, answer, board, request, first, last]
        {
            Answer got;
            const bool ok =
                m_opened && m_backend->DownloadScores(board, request, first, last, m_options.localMember.id,
                                                      got.count, got.entries);
            Post(
                [this, handle, answer, ok, got = std::move(got)]() mutable
                {
                    // Names are learned even when the request already ended, since the delivery
                    // runs regardless; an entry without a name leaves a known name in place.
                    for (const BoardEntry& entry : got.entries)
                    {
                        if (!entry.name.empty())
                            m_names[entry.userId] = entry.name;
                    }
                    *answer = std::move(got);
                    Finish(handle, ok ? StoreResult::Ok : StoreResult::Failed);
                });
        });
}

} // namespace Platform
