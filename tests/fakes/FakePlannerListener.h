#pragma once

#include "game/ai/AIPlanner.h"
#include "game/ai/PlannerBudget.h"
#include "game/ai/PlannerListener.h"

// A planner listener for tests: counts the calls, asks for a stop at a given check
// and, when given a budget, applies it the way the application does.
class FakePlannerListener : public PlannerListener
{
public:
    int32_t starts = 0;
    int32_t checks = 0;
    int32_t finishes = 0;
    int32_t checksAtStop = -1;
    int32_t stopAtCheck = 0; // 0 = never
    PlannerBudget* budget = nullptr;
    // Called at every check, for tests that look at the planner mid-run.
    void (*onCheck)(void* context) = nullptr;
    void* context = nullptr;

    void OnStart(AIPlanner&) override { ++starts; }

    int32_t OnCheck(AIPlanner& planner) override
    {
        ++checks;
        if (onCheck != nullptr)
        {
            onCheck(context);
        }
        const bool stop = (budget != nullptr && budget->Check(planner.UpdateElapsed())) ||
                          (stopAtCheck > 0 && checks >= stopAtCheck);
        if (stop && !planner.IsStopRequested())
        {
            checksAtStop = checks;
            planner.RequestStop();
        }
        return 1;
    }

    void OnFinish(AIPlanner&) override { ++finishes; }
};
