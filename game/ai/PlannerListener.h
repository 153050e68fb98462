#pragma once

#include <cstdint>

class AIPlanner;

// Watches a planning run. Every operation is called on the planning thread.
class PlannerListener
{
public:
    virtual ~PlannerListener() = default;

    virtual void OnStart(AIPlanner& planner) { (void)planner; }

    // Called at a scoring of the search; may call AIPlanner::RequestStop. Returns
    // how many scorings pass before the next call (1 = every scoring).
    virtual int32_t OnCheck(AIPlanner& planner)
    {
        (void)planner;
        return 100;
    }

    virtual void OnFinish(AIPlanner& planner) { (void)planner; }
};
