#pragma once

#include "game/actions/services/PlannerAccess.h"

// The planners while no application has given its own (ActionServices'
// default): a computer turn without a planner ends at once.
class NullPlannerAccess final : public PlannerAccess
{
public:
    AIPlanner* GetPlanner(uint32_t) override { return nullptr; }
    void SetTimeLimit(double) override {}
    void StartBudget(int32_t, bool) override {}
};
