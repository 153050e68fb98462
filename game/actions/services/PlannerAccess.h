#pragma once

#include <cstdint>

class AIPlanner;

// PlannerAccess: the computer players' planners as a computer turn uses them:
// the planner of a player, the time limit of a planning run and its check
// budget. Implemented by the application over its planners; NullPlannerAccess
// is used while no application has given its planners.
class PlannerAccess
{
public:
    virtual ~PlannerAccess() = default;

    // The planner of the player index; null when there is none.
    virtual AIPlanner* GetPlanner(uint32_t playerIndex) = 0;
    // Main thread: the seconds a run may take; 0 stops a run at its next
    // check.
    virtual void SetTimeLimit(double seconds) = 0;
    // At the start of a run: the checks it may make, and whether they bound it
    // instead of the time limit (online matches, so every peer plans alike).
    virtual void StartBudget(int32_t checks, bool bounded) = 0;
};
