/*
 * Passes the computer turns' planner lookups, time limit and check budget straight through to the
 * application facade.
 */
#include "game/app/match/AppPlannerAccess.h"

#include "game/app/AppFacade.h"

AIPlanner* AppPlannerAccess::GetPlanner(uint32_t playerIndex)
{
    AIPlanner* const* planners = m_app.GetPlanners();
    if (planners == nullptr || playerIndex >= AppFacade::kPlannerCount)
        return nullptr;
    return planners[playerIndex];
}

void AppPlannerAccess::SetTimeLimit(double seconds)
{
    // The facade takes the limit as a float, so the double is narrowed here.
    m_app.SetAiTimeLimit(static_cast<float>(seconds));
}

void AppPlannerAccess::StartBudget(int32_t checks, bool bounded)
{
    // Both settle the budget's atomics; the planner listener reads them.
    m_app.SetAiTicks(checks);
    m_app.SetAiTickMode(bounded);
}
