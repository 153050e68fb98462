#pragma once

#include "game/actions/services/PlannerAccess.h"

class AppFacade;

// The computer turns' access to the application's planners (one per player
// slot) and to the budget its planner listener checks.
class AppPlannerAccess final : public PlannerAccess
{
public:
    // app must outlive this object.
    explicit AppPlannerAccess(AppFacade& app) : m_app(app) {}

    AIPlanner* GetPlanner(uint32_t playerIndex) override;
    void SetTimeLimit(double seconds) override;
    void StartBudget(int32_t checks, bool bounded) override;

private:
    AppFacade& m_app;
};
