/*
 * Runs the platform store's achievement calls through a small state machine. RequestStats reads
 * every flag once; after that, Unlock collects ids in m_pending, and StorePending sets them and
 * stores the stats. Only one store call runs at a time: calls that come in while one is running
 * are queued in m_queue and replayed by RunNextOperation when it ends. Each store callback
 * captures m_alive and the current m_serial, so an answer that comes after destruction, a time-out
 * or a newer request is dropped. Time-outs fire only while UpdateTimeouts is called each frame,
 * and the free functions hold one process-wide instance.
 */
#include "game/progress/AchievementManager.h"

#include "platform/store/Store.h"

namespace
{
// The index is the achievement id: GetAchievementApiName, RefreshFlags and StorePending all read
// this table by id.
const char* const kApiNames[kAchievementCount] = {
    "Achievement_ManualOverride",
    "Achievement_OneAtATime",
    "Achievement_FinanciallyIndependent",
    "Achievement_UseItWisely",
    "Achievement_MovingThroughTheRanks",
    "Achievement_FearOfFlying",
    "Achievement_WithCannonYouCan",
    "Achievement_IslandOfDoom",
    "Achievement_LostInTheWave",
    "Achievement_GlobalWarfare",
    "Achievement_DaylightSaving",
    "Achievement_GotItCovered",
    "Achievement_WinterSale",
};
} // namespace

const char* GetAchievementApiName(int32_t id)
{
    return id >= 0 && id < kAchievementCount ? kApiNames[id] : nullptr;
}

// Ends the manager's running request once its time is up.
class AchievementManager::TimeoutCall final : public DelayedCallback
{
public:
    explicit TimeoutCall(AchievementManager& manager) : m_manager(manager) {}
    void Invoke() override { m_manager.OnTimeout(); }

private:
    AchievementManager& m_manager;
};

// m_alive is the token that every store callback copies; the bool outlives the manager for as long
// as any callback still holds it.
AchievementManager::AchievementManager(Platform::Store& store)
    : m_store(store), m_timeoutCall(new TimeoutCall(*this)), m_alive(new bool(true))
{
}

// Store callbacks still pending after this point read false and return without touching the
// destroyed manager.
AchievementManager::~AchievementManager()
{
    *m_alive = false;
}

void AchievementManager::CallCompletion(int32_t code)
{
    // The local copy keeps the completion alive even if OnAchievementStats calls RequestStats and
    // replaces m_completion.
    const SharedPtr<AchievementStatsCompletion> completion = m_completion;
    if (completion)
        completion->OnAchievementStats(code);
}

void AchievementManager::StartTimeout()
{
    // Removing first keeps at most one time-out pending, and a restart gets the full
    // kTimeoutSeconds again.
    m_timeouts.Remove(m_timeoutCall);
    m_timeouts.Add(static_cast<float>(kTimeoutSeconds), m_timeoutCall);
}

void AchievementManager::StopTimeout()
{
    m_timeouts.Remove(m_timeoutCall);
}

void AchievementManager::RequestStats(const SharedPtr<AchievementStatsCompletion>& completion)
{
    if (m_state == kRequesting)
    {
        // No second request is made; only the newest completion hears the running request's
        // result.
        m_completion = completion; // the running request answers it
        return;
    }
    if (m_state == kStoring)
    {
        // The queued request runs once the store ends, and it uses whatever m_completion holds at
        // that moment.
        m_completion = completion;
        m_queue.PushBack(kRequestStats);
        return;
    }
    if (!m_store.IsLoggedOn())
    {
        // m_completion is left unchanged, and no state or time-out is started.
        if (completion)
            completion->OnAchievementStats(1);
        return;
    }
    m_completion = completion;
    m_state = kRequesting;
    StartTimeout();
    // The serial goes up for every store call, so only the latest call's answer can pass the check
    // in OnStatsReceived.
    const uint32_t serial = ++m_serial;
    const SharedPtr<bool> alive = m_alive;
    m_store.RequestStats(
        [this, alive, serial](Platform::StoreResult result)
        {
            if (*alive)
                OnStatsReceived(serial, result == Platform::StoreResult::Ok);
        });
}

void AchievementManager::OnStatsReceived(uint32_t serial, bool ok)
{
    // A stale answer (after a time-out, or after a later call raised the serial) is ignored.
    if (serial != m_serial || m_state != kRequesting)
        return;
    StopTimeout();
    m_state = kIdle;
    if (!ok)
    {
        // On failure, all queued operations and unstored unlocks are dropped; m_statsReceived
        // keeps its earlier value.
        m_queue.Clear();
        m_pending.Clear();
        m_storing.Clear();
        CallCompletion(2);
        return;
    }
    // Flags are refreshed before m_statsReceived is set, and that flag is what lets Unlock and
    // StorePending proceed.
    RefreshFlags();
    m_statsReceived = true;
    CallCompletion(0);
    RunNextOperation();
}

void AchievementManager::RefreshFlags()
{
    for (int32_t id = 0; id < kAchievementCount; ++id)
    {
        bool achieved = false;
        // When the store cannot read an achievement, its cached flag keeps its old value.
        if (m_store.GetAchievement(kApiNames[id], achieved))
            m_achieved[id] = achieved;
    }
}

void AchievementManager::Unlock(int32_t id)
{
    // Unlocks are dropped, not deferred, while a stats request runs, before any stats were
    // received, or for ids outside 0-12.
    if (m_state == kRequesting || !m_statsReceived || GetAchievementApiName(id) == nullptr)
        return;
    if (!m_store.IsLoggedOn())
        return;
    m_pending.PushBack(id);
    StorePending();
}

void AchievementManager::StorePending()
{
    if (!m_statsReceived)
        return;
    if (m_state != kIdle)
    {
        // The ids stay in m_pending, so the queued run sends them along with any unlocks added in
        // the meantime. Each call made while busy queues one more operation.
        m_queue.PushBack(kStorePending);
        return;
    }
    // m_storing collects every id sent to the store until a confirmation covers all of them or the
    // time-out clears the list.
    for (int32_t id : m_pending)
    {
        m_store.SetAchievement(kApiNames[id]);
        m_storing.PushBack(id);
    }
    m_pending.Clear();
    const uint32_t serial = ++m_serial;
    const SharedPtr<bool> alive = m_alive;
    const bool started = m_store.StoreStats(
        [this, alive, serial](Platform::StoreResult result)
        {
            if (*alive)
                OnStatsStored(serial, result == Platform::StoreResult::Ok);
        });
    // When the store does not start the call, the state stays idle and no time-out is armed.
    if (started)
    {
        m_state = kStoring;
        StartTimeout();
    }
}

void AchievementManager::OnStatsStored(uint32_t serial, bool ok)
{
    if (!ok)
        return; // only a confirmation counts; otherwise the time-out ends the store
    // The cached flags are refreshed from any successful answer, even one whose serial is stale.
    RefreshFlags();
    if (serial != m_serial || m_state != kStoring)
        return;
    // For example, if ids 3 and 7 were stored but only 3 now reads achieved, the state stays
    // storing with the time-out running.
    for (int32_t id : m_storing)
        if (!m_achieved[id])
            return; // keep waiting: the store confirmed only part of it
    StopTimeout();
    m_storing.Clear();
    m_state = kIdle;
    RunNextOperation();
}

void AchievementManager::OnTimeout()
{
    StopTimeout();
    ++m_serial; // an answer after this is too late
    // A timed-out stats request ends exactly like a failed one, with code 2. A timed-out store
    // drops only its m_storing ids and goes on with the queue, keeping m_pending.
    if (m_state == kRequesting)
    {
        m_state = kIdle;
        m_queue.Clear();
        m_pending.Clear();
        m_storing.Clear();
        CallCompletion(2);
    }
    else if (m_state == kStoring)
    {
        m_state = kIdle;
        m_storing.Clear();
        RunNextOperation();
    }
}

void AchievementManager::UpdateTimeouts()
{
    // Outside the two waiting states the scheduler is not advanced at all.
    if (m_state != kRequesting && m_state != kStoring)
        return;
    m_timeouts.Update();
}

void AchievementManager::RunNextOperation()
{
    if (m_queue.IsEmpty())
        return;
    // The queue is first in, first out. An operation that finds the manager busy again re-queues
    // itself at the back.
    const int32_t operation = m_queue[0];
    m_queue.Erase(m_queue.Data());
    if (operation == kRequestStats)
        RequestStats(m_completion);
    else
        StorePending();
}

bool AchievementManager::IsUnlocked(int32_t id) const
{
    return id >= 0 && id < kAchievementCount && m_achieved[id];
}

bool AchievementManager::IsBusy() const
{
    if (m_state == kIdle)
        return !m_queue.IsEmpty();
    return m_state == kStoring;
}

namespace
{
AchievementManager* s_manager = nullptr;
}

AchievementManager* CreateAchievementManager(Platform::Store& store)
{
    // Any earlier manager is deleted first, so only one exists at a time.
    DestroyAchievementManager();
    s_manager = new AchievementManager(store);
    return s_manager;
}

void DestroyAchievementManager()
{
    delete s_manager;
    s_manager = nullptr;
}

AchievementManager* GetAchievementManager()
{
    return s_manager;
}

void RequestAchievementStats(const SharedPtr<AchievementStatsCompletion>& completion)
{
    // Without a manager the completion hears code 1 at once, just as when no user is signed on.
    if (s_manager != nullptr)
        s_manager->RequestStats(completion);
    else if (completion)
        completion->OnAchievementStats(1);
}
