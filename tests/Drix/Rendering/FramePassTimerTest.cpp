// The developers' pass timer: off it neither waits nor counts; on, each
// change of pass waits for the GPU and charges the time since the last
// change to the pass left.

#include "Rendering/FramePassTimer.h"

#include "fakes/FakeClock.h"
#include "fakes/RecordingGpuDevice.h"

#include <gtest/gtest.h>

namespace
{

// Counts Finish calls so the tests can tell how often the timer waited.
class CountingGpuDevice : public RecordingGpuDevice
{
public:
    void Finish() override { ++finishes; }
    int finishes = 0;
};

// One pass's accumulated wall time, read by using the pass enum as the array index.
double WallMs(const FramePassTimes& times, FramePass pass)
{
    return times.wallMs[static_cast<size_t>(pass)];
}

TEST(FramePassTimer, OffItNeitherWaitsNorCounts)
{
    FakeClock clock;
    CountingGpuDevice gpu;
    FramePassTimer timer(&gpu);
    // Enter returns the pass being left. A fresh timer starts in Other.
    EXPECT_EQ(timer.Enter(FramePass::Depth), FramePass::Other);
    clock.Advance(0.005);
    EXPECT_EQ(timer.Enter(FramePass::Other), FramePass::Depth) << "the pass is still followed";
    timer.CountFrame();
    const FramePassTimes times = timer.Take();
    EXPECT_EQ(gpu.finishes, 0);
    for (size_t i = 0; i < static_cast<size_t>(FramePass::Count); ++i)
        EXPECT_EQ(times.wallMs[i], 0.0) << FramePassTimer::GetName(static_cast<FramePass>(i));
}

TEST(FramePassTimer, OnEachChangeWaitsAndChargesThePassLeft)
{
    FakeClock clock;
    CountingGpuDevice gpu;
    FramePassTimer timer(&gpu);
    timer.SetEnabled(true);
    clock.Advance(0.001);
    EXPECT_EQ(timer.Enter(FramePass::Depth), FramePass::Other);
    clock.Advance(0.002);
    EXPECT_EQ(timer.Enter(FramePass::Depth), FramePass::Depth) << "already there: no wait";
    clock.Advance(0.001);
    timer.Enter(FramePass::Opaque);
    clock.Advance(0.004);
    EXPECT_EQ(timer.Enter(FramePass::Other), FramePass::Opaque);
    timer.CountFrame();
    clock.Advance(0.010);
    timer.Enter(FramePass::Present);
    timer.CountFrame();
    // Four real changes (to Depth, Opaque, Other and Present). The repeated Depth caused no wait.
    EXPECT_EQ(gpu.finishes, 4);

    const FramePassTimes times = timer.Take();
    EXPECT_EQ(times.frames, 2u);
    // Other: 1 ms before Depth plus 10 ms before Present, 11 in all. Depth: 2 + 1 = 3 ms, since
    // the repeated Enter charged nothing. Opaque: 4 ms.
    EXPECT_NEAR(WallMs(times, FramePass::Other), 11.0, 1e-6);
    EXPECT_NEAR(WallMs(times, FramePass::Depth), 3.0, 1e-6);
    EXPECT_NEAR(WallMs(times, FramePass::Opaque), 4.0, 1e-6);
    EXPECT_EQ(WallMs(times, FramePass::ShadowStatic), 0.0);
    for (size_t i = 0; i < static_cast<size_t>(FramePass::Count); ++i)
        EXPECT_GE(times.processorMs[i], 0.0);

    const FramePassTimes next = timer.Take();
    EXPECT_EQ(next.frames, 0u) << "taking starts anew";
    EXPECT_EQ(WallMs(next, FramePass::Other), 0.0);
}

} // namespace
