#pragma once

#include <atomic>
#include <cstdint>

// The budget of one planning run, shared between the main thread (which sets the
// time limit before the run and sets it to 0 to cancel) and the planning thread
// (which counts checks). In tick mode, used in online matches, the run is bounded
// by the number of checks alone, so every peer explores exactly the same
// candidates and plans the same turn whatever its speed; the wall clock then only
// matters through cancellation.
class PlannerBudget
{
public:
    static constexpr int32_t kOnlineTicks = 1300;
    static constexpr double kOfflineTimeLimit = 15.0;

    // Main thread, before the run starts: the seconds the run may take; 0 cancels
    // a run in progress at its next check.
    void SetTimeLimit(double seconds) { m_timeLimit.store(seconds, std::memory_order_relaxed); }
    double GetTimeLimit() const { return m_timeLimit.load(std::memory_order_relaxed); }

    // Planning thread, when the run starts: the checks it may make and whether they
    // bound it instead of the time limit.
    void Start(int32_t ticks, bool tickMode)
    {
        m_ticks.store(ticks, std::memory_order_relaxed);
        m_tickMode.store(tickMode, std::memory_order_relaxed);
    }

    int32_t GetTicks() const { return m_ticks.load(std::memory_order_relaxed); }
    bool IsTickMode() const { return m_tickMode.load(std::memory_order_relaxed); }

    // One check of the planning thread after `elapsedSeconds` of planning: counts
    // a tick and says whether the planner must stop.
    bool Check(double elapsedSeconds);

private:
    std::atomic<double> m_timeLimit{0.0};
    std::atomic<int32_t> m_ticks{0};
    std::atomic<bool> m_tickMode{false};
};
