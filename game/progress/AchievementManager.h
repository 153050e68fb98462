#pragma once

#include <cstdint>

#include "Core/DelayedCallScheduler.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"

namespace Platform
{
class Store;
}

// The thirteen achievements, by id.
constexpr int32_t kAchievementCount = 13;

// The store's name of an achievement ("Achievement_ManualOverride"); null
// outside 0-12.
const char* GetAchievementApiName(int32_t id);

// Told how a stats request ended: 0 the stats were received, 1 no user is
// signed in, 2 the request failed or timed out.
class AchievementStatsCompletion
{
public:
    virtual ~AchievementStatsCompletion() = default;
    virtual void OnAchievementStats(int32_t code) = 0;
};

// AchievementManager: requests the user's stats once, keeps the thirteen
// achieved flags, and unlocks achievements by setting them and storing the
// stats, one store request at a time. Each request to the store ends after
// kTimeoutSeconds at the latest. Work that arrives while busy is queued and
// run in order; unlocks before the stats were received are dropped.
//
// State: idle -> requesting on a stats request -> idle when the stats arrive,
// fail or time out; idle -> storing when a store request is made -> idle
// when the store confirms every stored id, or after the time-out.
class AchievementManager
{
public:
    static constexpr double kTimeoutSeconds = 10.0;

    explicit AchievementManager(Platform::Store& store);
    ~AchievementManager();
    AchievementManager(const AchievementManager&) = delete;
    AchievementManager& operator=(const AchievementManager&) = delete;

    void RequestStats(const SharedPtr<AchievementStatsCompletion>& completion);
    void Unlock(int32_t id);
    // The cached flag; false outside 0-12.
    bool IsUnlocked(int32_t id) const;
    // Idle with queued work, or storing. A running stats request is not busy.
    bool IsBusy() const;
    bool HasReceivedStats() const { return m_statsReceived; }
    // Once per frame: ends a request that has run longer than the time-out.
    void UpdateTimeouts();

private:
    enum State
    {
        kIdle = 0,
        kRequesting = 1,
        kStoring = 2,
    };
    enum Operation
    {
        kRequestStats = 1,
        kStorePending = 2,
    };

    void StorePending();
    void OnStatsReceived(uint32_t serial, bool ok);
    void OnStatsStored(uint32_t serial, bool ok);
    void OnTimeout();
    void RefreshFlags();
    void RunNextOperation();
    void StartTimeout();
    void StopTimeout();
    void CallCompletion(int32_t code);

    Platform::Store& m_store;
    bool m_statsReceived = false;
    bool m_achieved[kAchievementCount] = {};
    int32_t m_state = kIdle;
    Vector<int32_t> m_queue;
    SharedPtr<AchievementStatsCompletion> m_completion;
    Vector<int32_t> m_pending;
    Vector<int32_t> m_storing;
    // The running request's time-out: one pending call while working.
    class TimeoutCall;
    DelayedCallScheduler m_timeouts;
    SharedPtr<DelayedCallback> m_timeoutCall;
    // Answers of the store carry the serial of their request; one that
    // arrives after its request timed out finds a newer serial and is
    // ignored.
    uint32_t m_serial = 0;
    // Cleared when the manager goes, so that a late answer reaches nothing.
    SharedPtr<bool> m_alive;
};

// The process-wide manager: made once the store has started, destroyed at
// shut-down; null outside that time.
AchievementManager* CreateAchievementManager(Platform::Store& store);
void DestroyAchievementManager();
AchievementManager* GetAchievementManager();

// The start-up stats request on the process-wide manager; without one the
// completion hears 1 (no user) at once.
void RequestAchievementStats(const SharedPtr<AchievementStatsCompletion>& completion);
