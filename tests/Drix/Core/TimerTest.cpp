/*
 * Tests timers driven by a FakeClock that each test advances by hand. TimerKinds runs the same
 * checks against both factories, whose bool argument creates the timer stopped; elapsed time moves
 * only when Update runs. PausableTimer adds a global pause that stops running timers and on resume
 * restarts only those that were running. It also adds a clamped delta and a global match time
 * scale; the scale stays in force until it is set again.
 */
#include "Core/Timer.h"
#include "Core/PausableTimer.h"

#include "fakes/FakeClock.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using TimerFactory = OwnerPtr<Timer> (*)(bool);

// Holds the clock the timers read; each test takes a factory as its parameter.
class TimerKinds : public ::testing::TestWithParam<TimerFactory>
{
protected:
    FakeClock m_clock;
};

TEST_P(TimerKinds, CountsOnlyRunningTimeAtUpdates)
{
    OwnerPtr<Timer> timer = GetParam()(false);
    EXPECT_TRUE(timer->IsRunning());
    m_clock.Advance(1.5);
    // The clock has moved but no Update has run, so elapsed is still 0.
    EXPECT_EQ(timer->GetElapsed(), 0.0f);
    timer->Update();
    EXPECT_FLOAT_EQ(timer->GetElapsed(), 1.5f);
    EXPECT_FLOAT_EQ(timer->GetDelta(), 1.5f);

    // Two seconds stopped do not count, and a stopped update keeps the delta.
    timer->SetRunning(false);
    m_clock.Advance(2.0);
    timer->Update();
    EXPECT_FLOAT_EQ(timer->GetElapsed(), 1.5f);
    EXPECT_FLOAT_EQ(timer->GetDelta(), 1.5f);
    timer->SetRunning(true);
    m_clock.Advance(0.25);
    timer->Update();
    EXPECT_FLOAT_EQ(timer->GetElapsed(), 1.75f);
    EXPECT_FLOAT_EQ(timer->GetDelta(), 0.25f);
}

TEST_P(TimerKinds, SetElapsedReportsTheJumpAsDelta)
{
    OwnerPtr<Timer> timer = GetParam()(false);
    m_clock.Advance(3.0);
    timer->Update();
    timer->SetElapsed(5.0f);
    // Jumping from 3.0 to 5.0 is reported as a delta of 2.0.
    EXPECT_FLOAT_EQ(timer->GetDelta(), 2.0f);
    m_clock.Advance(0.5);
    timer->Update();
    // The jumped value is the base for the next update: 5.0 + 0.5.
    EXPECT_FLOAT_EQ(timer->GetElapsed(), 5.5f);
}

TEST_P(TimerKinds, CreatedPausedStaysStopped)
{
    OwnerPtr<Timer> timer = GetParam()(true);
    EXPECT_FALSE(timer->IsRunning());
    m_clock.Advance(1.0);
    timer->Update();
    EXPECT_EQ(timer->GetElapsed(), 0.0f);
}

// Runs every TimerKinds test once per factory.
INSTANTIATE_TEST_SUITE_P(Timer, TimerKinds, ::testing::Values(&CreateTimer, &CreateFloatTimer));

TEST(PausableTimer, PauseAllStopsRunningTimersAndResumesOnlyThose)
{
    FakeClock clock;
    PausableTimer running(CreateTimer(false));
    PausableTimer stopped(CreateTimer(true));

    PauseAllTimers(true);
    EXPECT_TRUE(AreAllTimersPaused());
    EXPECT_FALSE(running.IsRunning());
    clock.Advance(10.0);

    // Started during the pause: runs only from the resume on.
    PausableTimer startedDuringPause(CreateTimer(true));
    startedDuringPause.SetRunning(true);
    // A timer started during the global pause does not run until the pause ends.
    EXPECT_FALSE(startedDuringPause.IsRunning());

    PauseAllTimers(false);
    EXPECT_TRUE(running.IsRunning());
    // Only timers that were running when the pause began restart.
    EXPECT_FALSE(stopped.IsRunning());
    EXPECT_TRUE(startedDuringPause.IsRunning());

    clock.Advance(0.5);
    running.Update();
    startedDuringPause.Update();
    // The 10 seconds spent paused do not count; only the 0.5 after the resume does.
    EXPECT_FLOAT_EQ(running.GetElapsed(), 0.5f);
    EXPECT_FLOAT_EQ(startedDuringPause.GetElapsed(), 0.5f);
}

TEST(PausableTimer, StoppingDuringThePauseCancelsTheRestart)
{
    FakeClock clock;
    PausableTimer timer(CreateTimer(false));
    PauseAllTimers(true);
    // Stopping a timer during the pause takes it out of the restart.
    timer.SetRunning(false);
    PauseAllTimers(false);
    EXPECT_FALSE(timer.IsRunning());
}

TEST(PausableTimer, SecondPauseRecordsEveryTimerAsStopped)
{
    FakeClock clock;
    PausableTimer timer(CreateTimer(false));
    PauseAllTimers(true);
    // The second pause finds every timer already stopped and records them so, so the resume
    // restarts none.
    PauseAllTimers(true);
    PauseAllTimers(false);
    EXPECT_FALSE(timer.IsRunning());
}

TEST(PausableTimer, ClampedDelta)
{
    FakeClock clock;
    PausableTimer timer(CreateTimer(false));
    clock.Advance(3.0);
    timer.Update();
    // A 3.0 second delta is clamped to 1.0.
    EXPECT_EQ(timer.GetClampedDelta(), 1.0f);
    clock.Advance(0.25);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetClampedDelta(), 0.25f);
    timer.SetElapsed(0.0f); // a negative delta
    // Elapsed goes from 3.25 to 0, a delta of -3.25, which clamps to 0.
    EXPECT_EQ(timer.GetClampedDelta(), 0.0f);
    timer.Pause(true);
    EXPECT_EQ(timer.GetClampedDelta(), 0.0f);
    timer.Pause(false);
    EXPECT_TRUE(timer.IsRunning());
}

// A faster match scales elapsed time, what SetElapsed takes and the clamped
// delta alike, so the clamp still bounds a hitch in seconds of the clock; a
// scale below 1 is refused.
TEST(PausableTimer, MatchTimeScale)
{
    FakeClock clock;
    PausableTimer timer(CreateTimer(false));
    SetMatchTimeScale(4.0f);
    clock.Advance(0.5);
    timer.Update();
    // 0.5 clock seconds at scale 4 give 2.0.
    EXPECT_FLOAT_EQ(timer.GetElapsed(), 2.0f);
    EXPECT_FLOAT_EQ(timer.GetClampedDelta(), 2.0f);
    clock.Advance(3.0);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetElapsed(), 14.0f);
    // 3.0 seconds add 12 for 14, and the clamp of one clock second becomes 4 at scale 4.
    EXPECT_FLOAT_EQ(timer.GetClampedDelta(), 4.0f);
    timer.SetElapsed(1.0f);
    clock.Advance(0.25);
    timer.Update();
    // Elapsed is kept in clock seconds and scaled when read: SetElapsed(1.0) stores 0.25, the
    // update adds 0.25, and 0.5 × 4 reads as 2.0.
    EXPECT_FLOAT_EQ(timer.GetElapsed(), 2.0f);

    for (float refused :
         {0.5f, 0.0f, -2.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    {
        SetMatchTimeScale(refused);
        // A refused value sets the scale back to 1 rather than keeping the earlier 4.
        EXPECT_EQ(GetMatchTimeScale(), 1.0f) << refused;
    }
    // At scale 1 the stored 0.5 clock seconds read unscaled.
    EXPECT_FLOAT_EQ(timer.GetElapsed(), 0.5f);
}

} // namespace
