/*
 * Checks PinToFirstCpu, which restricts the calling thread to the lowest processor in its allowed
 * mask and returns that processor, and checks the masks of threads started after the pin. Each
 * case runs on a thread of its own and reads masks with sched_getaffinity, so the test runner's
 * own threads are not pinned.
 */
#include "platform/os/ProcessorAffinity.h"
#include "platform/os/ProcessCpuScope.h"
#include "platform/os/Thread.h"

#include "fakes/ThreadMasks.h"

#include <gtest/gtest.h>

#include <pthread.h>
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
            // Stops at the first set bit, the lowest allowed processor.
            for (int cpu = 0; cpu < CPU_SETSIZE && lowest < 0; ++cpu)
                if (CPU_ISSET(cpu, &before))
                    lowest = cpu;
            chosen = Platform::PinToFirstCpu();
            cpu_set_t after;
            CPU_ZERO(&after);
            ASSERT_EQ(sched_getaffinity(0, sizeof(after), &after), 0);
            allowedAfter = CPU_COUNT(&after);
            // True only if the processor returned is the one left in the mask.
            onlyChosen = chosen >= 0 && CPU_ISSET(chosen, &after);
        });
    worker.join();
    EXPECT_EQ(chosen, lowest);
    EXPECT_EQ(allowedAfter, 1);
    EXPECT_TRUE(onlyChosen);
}

TEST(ProcessorAffinity, ThreadsStartedAfterThePinRunOnTheProcesssWholeMask)
{
    // The worker stands in for the main thread, so the test program's own
    // threads keep their mask.
    const int whole = ThreadMasks::CpuCount();
    int ownThread = 0;
    int libraryThread = 0;
    int nestedThread = 0;
    int chosenThread = 0;
    int pinnedInScope = 0;
    int pinnedAfterwards = 0;
    std::thread mainStandIn(
        [&]
        {
            ASSERT_GE(Platform::PinToFirstCpu(), 0);

            // A thread of ours.
            Platform::Thread thread;
            // A Platform::Thread started by the pinned thread must still see the whole mask.
            ASSERT_TRUE(thread.Start(
                "affinity", [](void* count) { *static_cast<int*>(count) = ThreadMasks::CpuCount(); },
                &ownThread, 64 * 1024));
            thread.Join();

            // A thread a library starts with a plain call, nothing around it,
            // and one that thread starts in turn.
            std::thread library(
                [&]
                {
                    // Linux threads inherit their creator's mask, yet these two are expected to
                    // see the whole mask although they are created under the pin.
                    libraryThread = ThreadMasks::CpuCount();
                    std::thread nested([&] { nestedThread = ThreadMasks::CpuCount(); });
                    nested.join();
                });
            library.join();

            // A thread whose creator names its processor keeps that choice.
            pthread_attr_t attributes;
            pthread_attr_init(&attributes);
            cpu_set_t one;
            CPU_ZERO(&one);
            // Read after the pin, so one holds just the pinned processor, and the thread created
            // with it should count 1.
            ASSERT_EQ(sched_getaffinity(0, sizeof(one), &one), 0);
            pthread_attr_setaffinity_np(&attributes, sizeof(one), &one);
            pthread_t chosen;
            ASSERT_EQ(pthread_create(
                          &chosen, &attributes,
                          [](void* count) -> void*
                          {
                              *static_cast<int*>(count) = ThreadMasks::CpuCount();
                              return nullptr;
                          },
                          &chosenThread),
                      0);
            pthread_join(chosen, nullptr);
            pthread_attr_destroy(&attributes);

            {
                // While the scope lives the thread sees the whole mask again; once it ends, the
                // single processor is back.
                Platform::ProcessCpuScope processCpus;
                pinnedInScope = ThreadMasks::CpuCount();
            }
            pinnedAfterwards = ThreadMasks::CpuCount();
        });
    mainStandIn.join();
    EXPECT_EQ(ownThread, whole);
    EXPECT_EQ(libraryThread, whole);
    EXPECT_EQ(nestedThread, whole);
    EXPECT_EQ(chosenThread, 1);
    EXPECT_EQ(pinnedInScope, whole);
    EXPECT_EQ(pinnedAfterwards, 1);
}

} // namespace
