#include "platform/os/ProcessorAffinity.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <thread>

namespace
{

TEST(ProcessorAffinity, PinsTheCallingThreadToTheLowestAllowedProcessor)
{
    // On a thread of its own, so the test program's threads keep their mask.
    int lowest = -1;
    int chosen = -2;
    int allowedAfter = 0;
    bool onlyChosen = false;
    std::thread worker(
        [&]
        {
            cpu_set_t before;
            CPU_ZERO(&before);
            ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
            for (int cpu = 0; cpu < CPU_SETSIZE && lowest < 0; ++cpu)
                if (CPU_ISSET(cpu, &before))
                    lowest = cpu;
            chosen = Platform::PinToFirstCpu();
            cpu_set_t after;
            CPU_ZERO(&after);
            ASSERT_EQ(sched_getaffinity(0, sizeof(after), &after), 0);
            allowedAfter = CPU_COUNT(&after);
            onlyChosen = chosen >= 0 && CPU_ISSET(chosen, &after);
        });
    worker.join();
    EXPECT_EQ(chosen, lowest);
    EXPECT_EQ(allowedAfter, 1);
    EXPECT_TRUE(onlyChosen);
}

} // namespace
