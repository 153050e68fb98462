#include "game/app/planning/AppPlanners.h"

#include "game/ai/AIPlanner.h"

#include <gtest/gtest.h>

namespace
{

// A planner whose run has lasted a fixed time (past the pacing period, so the
// check never sleeps).
class PlannerAt final : public AIPlanner
{
public:
    explicit PlannerAt(float elapsed) : m_at(elapsed) {}
    float UpdateElapsed() override { return m_at; }

private:
    float m_at;
};

// Online the check count alone ends a computer turn's planning, whatever the
// clock says; offline the time limit does; a limit of 0 cancels either.
TEST(AppPlannersTest, TheCheckStopsByCountOnlineAndByTimeOffline)
{
    struct Case
    {
        const char* name;
        bool tickMode;
        float timeLimit;
        float elapsed;
        int32_t checksBeforeStop; // -1: not within 10 checks
    } cases[] = {
        {"online, counted out", true, 1.0e9f, 100.0f, 3},
        {"online, the clock does not stop it", true, 5.0f, 100.0f, 3},
        {"offline, within the time", false, 15.0f, 10.0f, -1},
        {"offline, past the time", false, 15.0f, 20.0f, 1},
        {"cancelled", true, 0.0f, 10.0f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AppPlanners planners;
        planners.SetTimeLimit(c.timeLimit);
        planners.SetTicks(3);
        planners.SetTickMode(c.tickMode);
        PlannerAt planner(c.elapsed);
        int32_t checks = 0;
        while (checks < 10 && !planner.IsStopRequested())
        {
            EXPECT_EQ(planners.OnCheck(planner), 1);
            ++checks;
        }
        EXPECT_EQ(planner.IsStopRequested() ? checks : -1, c.checksBeforeStop);
    }
}

} // namespace
