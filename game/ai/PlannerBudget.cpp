/*
 * Answers each planning check with stop or go: cancellation first, then the tick count in tick
 * mode, otherwise the time limit.
 */
#include "game/ai/PlannerBudget.h"

bool PlannerBudget::Check(double elapsedSeconds)
{
    const int32_t ticks = m_ticks.fetch_sub(1, std::memory_order_relaxed) - 1;
    const double limit = m_timeLimit.load(std::memory_order_relaxed);
    if (limit <= 0.0)
    {
        // The turn ended or the match was left.
        return true;
    }
    if (m_tickMode.load(std::memory_order_relaxed))
    {
        // Start(1300, true) lets 1299 checks pass; the 1300th takes ticks to 0 and stops.
        return ticks <= 0;
    }
    return elapsedSeconds > limit;
}
