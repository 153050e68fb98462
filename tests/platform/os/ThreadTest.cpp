/*
 * Tests Platform::Thread and Platform::Mutex by starting real threads that run a plain function on
 * a void* argument. RunWork records into a Work what the thread can see of itself (its name, its
 * nice value and how deep it can recurse) and counts its run on an atomic. Each test reads those
 * results only after a join, the destructors' join, or a spin on that counter. The stack-size test
 * checks EffectiveStackSize's rounding on its own, and the mutex test has two threads contend for
 * one shared counter.
 */
#include "platform/os/Thread.h"
#include "platform/os/Mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{

// Filled in on the started thread and read by the test afterwards; runs is atomic because the
// detached case polls it while the thread may still be running.
struct Work
{
    std::atomic<int> runs{0};
    // Sixteen bytes is the buffer handed to pthread_getname_np; Linux thread names hold at most 15
    // characters plus the terminator.
    char name[16] = {};
    int niceValue = 0;
    int depthReached = 0;
};

// Uses a fair part of a 64 KB stack, as the planner's search does.
int Recurse(int depth)
{
    // volatile keeps each 512-byte frame from being optimised away, so 60 levels really use about
    // 30 KB of the stack.
    volatile char frame[512];
    std::memset(const_cast<char*>(frame), depth, sizeof(frame));
    // The bottom frame is filled with 0 and returns 0, and each level adds 1, so Recurse(60) gives
    // 60, which the first test checks.
    return depth == 0 ? frame[0] : Recurse(depth - 1) + 1;
}

void RunWork(void* argument)
{
    Work* work = static_cast<Work*>(argument);
    pthread_getname_np(pthread_self(), work->name, sizeof(work->name));
    // On Linux, getpriority on a thread id reads that thread's own nice value rather than the
    // process's.
    work->niceValue = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    work->depthReached = Recurse(60);
    work->runs.fetch_add(1);
}

TEST(PlatformThread, RunsOnA64KbStackAndJoins)
{
    Work work;
    Platform::Thread thread;
    ASSERT_TRUE(thread.Start("AIPlanner", &RunWork, &work, 0x10000));
    EXPECT_TRUE(thread.IsHeld());
    EXPECT_NE(thread.GetId(), 0u);
    thread.Join();
    EXPECT_FALSE(thread.IsHeld());
    EXPECT_EQ(work.runs.load(), 1);
    EXPECT_EQ(work.depthReached, 60);
    EXPECT_STREQ(work.name, "AIPlanner");
}

TEST(PlatformThread, LowPriorityThreadRunsNiced)
{
    Work normal;
    Work low;
    {
        Platform::Thread a;
        Platform::Thread b;
        ASSERT_TRUE(a.Start("normal", &RunWork, &normal, 0x10000));
        ASSERT_TRUE(b.Start("low", &RunWork, &low, 0x10000, Platform::ThreadPriority::Low));
    } // the destructors join
    EXPECT_EQ(normal.runs.load() + low.runs.load(), 2);
    // A higher nice value means a lower priority, so the Low thread must read strictly above the
    // normal one.
    EXPECT_GT(low.niceValue, normal.niceValue);
}

TEST(PlatformThread, HoldsOneThreadAtATime)
{
    Work work;
    Platform::Thread thread;
    ASSERT_TRUE(thread.Start("one", &RunWork, &work, 0x10000));
    EXPECT_FALSE(thread.Start("two", &RunWork, &work, 0x10000));
    // A null function is refused even on a fresh Thread that holds nothing.
    EXPECT_FALSE(Platform::Thread().Start("none", nullptr, nullptr, 0x10000));
    thread.Join();
    ASSERT_TRUE(thread.Start("again", &RunWork, &work, 0x10000));
    thread.Detach();
    EXPECT_FALSE(thread.IsHeld());
    // After Detach nothing can join, so the test waits until the second run has counted itself.
    while (work.runs.load() < 2)
        usleep(1000);
}

TEST(PlatformThread, StackSizeIsWholePagesAndNeverBelowTheMinimum)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t minimum = static_cast<size_t>(sysconf(_SC_THREAD_STACK_MIN));
    for (size_t requested : {size_t(0), size_t(1), size_t(0x10000), size_t(0x10001), size_t(8) << 20})
    {
        const size_t size = Platform::Thread::EffectiveStackSize(requested);
        EXPECT_GE(size, requested);
        EXPECT_GE(size, minimum);
        EXPECT_EQ(size % page, 0u) << requested;
    }
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_GE(Platform::Thread::EffectiveStackSize(0x10000), Platform::Thread::kSanitizerMinimumStack);
#endif
}

struct Counter
{
    Platform::Mutex mutex;
    long value = 0;
};

void AddMany(void* argument)
{
    Counter* counter = static_cast<Counter*>(argument);
    for (int i = 0; i < 20000; ++i)
    {
        Platform::Mutex::ScopedLock lock(counter->mutex);
        ++counter->value;
    }
}

TEST(PlatformMutex, SerialisesTwoThreads)
{
    Counter counter;
    {
        Platform::Thread a;
        Platform::Thread b;
        ASSERT_TRUE(a.Start("a", &AddMany, &counter, 0x10000));
        ASSERT_TRUE(b.Start("b", &AddMany, &counter, 0x10000));
    }
    EXPECT_EQ(counter.value, 40000);
    EXPECT_TRUE(counter.mutex.TryLock());
    counter.mutex.Unlock();
}

} // namespace
