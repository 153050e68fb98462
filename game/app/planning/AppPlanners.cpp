#include "game/app/planning/AppPlanners.h"

#include "game/ai/AIPlanner.h"

#include <time.h>

namespace
{

// Planning runs slowly for their first seconds, so the main thread keeps its pace.
constexpr float kPlannerPacingSeconds = 3.0f;

void SleepOneMillisecond()
{
    const timespec pause{0, 1000000};
    nanosleep(&pause, nullptr);
}

} // namespace

void AppPlanners::Create()
{
    for (AIPlanner*& planner : m_planners)
    {
        planner = new AIPlanner();
        planner->SetListener(this);
    }
}

void AppPlanners::Destroy()
{
    for (AIPlanner*& planner : m_planners)
    {
        delete planner;
        planner = nullptr;
    }
}

int32_t AppPlanners::OnCheck(AIPlanner& planner)
{
    // The budget counts the check; in tick mode (online) only the count and a
    // cancelling limit of 0 stop the run, so every peer plans the same turn.
    const float elapsed = planner.UpdateElapsed();
    if (m_budget.Check(elapsed))
        planner.RequestStop();
    else if (elapsed < kPlannerPacingSeconds)
        SleepOneMillisecond();
    return 1;
}

void AppPlanners::SetTimeLimit(float seconds)
{
    m_budget.SetTimeLimit(seconds);
}

void AppPlanners::SetTickMode(bool on)
{
    m_budget.Start(m_budget.GetTicks(), on);
}

void AppPlanners::SetTicks(int32_t ticks)
{
    m_budget.Start(ticks, m_budget.IsTickMode());
}

int32_t AppPlanners::GetTicks() const
{
    return m_budget.GetTicks();
}
