#pragma once

#include "game/ai/PlannerBudget.h"
#include "game/ai/PlannerListener.h"
#include "platform/os/Mutex.h"

#include <cstdint>

// The computer players' planners, one per player slot, the mutex the match
// and the planning thread share, and the budget each planning run is held
// to. As the planners' listener it counts every check against the budget and
// keeps the main thread's pace while a run is young.
class AppPlanners final : public PlannerListener
{
public:
    static constexpr uint32_t kCount = 5;

    AppPlanners() = default;
    ~AppPlanners() override { Destroy(); }
    AppPlanners(const AppPlanners&) = delete;
    AppPlanners& operator=(const AppPlanners&) = delete;

    // Makes the planners with this object as their listener; Destroy deletes
    // them again. The application calls both at its own points.
    void Create();
    void Destroy();

    // Called on the planning thread.
    int32_t OnCheck(AIPlanner& planner) override;

    AIPlanner* const* Get() const { return m_planners; }
    Platform::Mutex& GetMutex() { return m_mutex; }
    void SetTimeLimit(float seconds);
    // Each keeps the other half of the budget.
    void SetTickMode(bool on);
    void SetTicks(int32_t ticks);
    int32_t GetTicks() const;

private:
    AIPlanner* m_planners[kCount] = {};
    Platform::Mutex m_mutex;
    // The computer turn's time limit and check count, shared with the planning thread.
    PlannerBudget m_budget;
};
