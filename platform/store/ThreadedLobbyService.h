#pragma once

#include "platform/store/LobbyBackend.h"
#include "platform/store/LobbyService.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Platform
{

struct LobbyServiceOptions
{
    LobbyMemberEntry localMember;
    // How long a request may stay unanswered before it ends as TimedOut.
    double requestTimeoutSeconds = 10.0;
    double heartbeatSeconds = 1.0;
};

// The lobby service over one back end, which it calls on a thread of its own:
// requests queue for the thread, and while this member is in a lobby the
// thread beats its heart every heartbeatSeconds, so that a main thread busy
// loading is not taken for a dead member. What the thread learns (answers,
// the lobby's changes) waits for RunCallbacks.
class ThreadedLobbyService final : public LobbyService
{
public:
    ThreadedLobbyService(std::unique_ptr<LobbyBackend> backend, LobbyServiceOptions options);
    // Leaves the current lobby (bounded by the back end's time-outs), stops
    // the thread and ends the pending requests with Cancelled.
    ~ThreadedLobbyService() override;
    ThreadedLobbyService(const ThreadedLobbyService&) = delete;
    ThreadedLobbyService& operator=(const ThreadedLobbyService&) = delete;

    void RunCallbacks() override;
    void SetEventHandler(EventHandler handler) override { m_eventHandler = std::move(handler); }
    const LobbyMemberEntry& GetLocalMember() const override { return m_options.localMember; }

    void CreateLobby(uint32_t memberLimit, CreateCompletion completion) override;
    void JoinLobby(uint64_t lobbyId, JoinCompletion completion) override;
    void LeaveLobby() override;
    void SearchLobbies(const std::vector<LobbyFilter>& filters, SearchCompletion completion) override;
    const LobbyState& GetLobby() const override { return m_state; }
    bool IsReachable() const override { return m_reachable; }
    bool SetLobbyData(const std::string& key, const std::string& value) override;
    std::string GetUserName(uint64_t userId) const override;

    void FindBoard(const std::string& name, FindBoardCompletion completion) override;
    void UploadScore(uint64_t board, int32_t score, int32_t detail, UploadCompletion completion) override;
    void DownloadScores(uint64_t board, BoardRequest request, int32_t first, int32_t last,
                        DownloadCompletion completion) override;

private:
    using Handle = uint64_t;
    struct Pending
    {
        double deadline = 0.0;
        std::function<void(StoreResult)> finish;
    };

    // Main thread: registers a request whose finish runs once, with the
    // answer or with TimedOut / Cancelled.
    Handle AddPending(std::function<void(StoreResult)> finish);
    // Main thread: ends a pending request with result; false when it has
    // already ended.
    bool Finish(Handle handle, StoreResult result);

    // Any thread: queues work for the service's thread.
    void Enqueue(std::function<void()> job);
    // Service thread: queues work for RunCallbacks.
    void Post(std::function<void()> delivery);

    void Run();
    // Service thread: the lobby steps.
    void LeaveOnThread();
    void BeatOnThread();
    // Service thread: the events that turn state `from` into `to`, posted in
    // order (departures first).
    void PostChanges(const LobbyState& from, const LobbyState& to);
    // Main thread: applies a change to the shown lobby and hands it on.
    void Deliver(const LobbyEvent& event, const LobbyState& after);
    void LearnNames(const std::vector<LobbyMemberEntry>& members);
    // Service thread: tells the main thread when the store starts or stops
    // answering the heartbeats.
    void NoteBeatAnswered(bool answered);

    std::unique_ptr<LobbyBackend> m_backend;
    LobbyServiceOptions m_options;

    // Main thread only.
    std::map<Handle, Pending> m_pending;
    // The pending creates and joins: leaving calls them off.
    std::set<Handle> m_entering;
    Handle m_nextHandle = 1;
    LobbyState m_state;
    EventHandler m_eventHandler;
    std::map<uint64_t, std::string> m_names;
    bool m_reachable = true;

    // Shared between the threads, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::function<void()>> m_deliveries;
    bool m_stopping = false;

    // Service thread only.
    bool m_opened = false;
    LobbyState m_threadState; // the lobby as the thread last read it; id 0 outside
    double m_nextBeat = 0.0;
    bool m_beatAnswered = true;

    std::thread m_thread;
};

} // namespace Platform
