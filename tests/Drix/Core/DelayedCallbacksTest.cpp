/*
 * Runs the same typed tests against DelayedCallbacks and DelayedCallScheduler, which hold
 * callbacks with a delay in seconds and invoke each once, in Update, after the fake clock has
 * moved past that delay. RecordingCallback appends its name to a shared string so the order of
 * calls can be checked. Both lists run a zero delay at once inside Add, call entries that fall due
 * together newest first, and never call removed entries. Only DelayedCallbacks stops counting down
 * while PauseAllTimers is on. For DelayedCallbacks, an entry added by a running callback waits for
 * a later Update.
 */
#include "Core/DelayedCallbacks.h"
#include "Core/DelayedCallScheduler.h"

#include "fakes/FakeClock.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Appends its name to a shared call record when invoked.
class RecordingCallback : public DelayedCallback
{
public:
    // Both members refer to outside storage: the record string and the name text must outlive the
    // callback.
    RecordingCallback(std::string& record, const char* name) : m_record(record), m_name(name) {}
    void Invoke() override { m_record += m_name; }

private:
    std::string& m_record;
    const char* m_name;
};

// Each test gets a fresh clock, list and record; the list is never handed the clock, yet advancing
// it makes entries fall due.
template <class List> class DelayedCallLists : public ::testing::Test
{
protected:
    // Returns a SharedPtr so a test can keep the handle that Contains and Remove need.
    SharedPtr<DelayedCallback> Make(const char* name)
    {
        return SharedPtr<DelayedCallback>(new RecordingCallback(m_record, name));
    }

    FakeClock m_clock;
    List m_list;
    std::string m_record;
};

using ListTypes = ::testing::Types<DelayedCallbacks, DelayedCallScheduler>;
TYPED_TEST_SUITE(DelayedCallLists, ListTypes);

TYPED_TEST(DelayedCallLists, ZeroDelayCallsAtOnce)
{
    // A zero delay invokes the callback inside Add and leaves nothing pending.
    this->m_list.Add(0.0f, this->Make("a"));
    EXPECT_EQ(this->m_record, "a");
    EXPECT_EQ(this->m_list.GetCount(), 0u);
}

TYPED_TEST(DelayedCallLists, CallsEachEntryOnceItsDelayHasPassed)
{
    this->m_list.Add(1.0f, this->Make("1"));
    this->m_list.Add(2.0f, this->Make("2"));
    this->m_clock.Advance(1.0); // not yet: the delay must be exceeded
    this->m_list.Update();
    EXPECT_EQ(this->m_record, "");
    // At 1.1 s the first delay of 1.0 s has been exceeded.
    this->m_clock.Advance(0.1);
    this->m_list.Update();
    EXPECT_EQ(this->m_record, "1");
    this->m_clock.Advance(1.0);
    // The second Update adds nothing to the record, so each entry runs only once.
    this->m_list.Update();
    this->m_list.Update();
    EXPECT_EQ(this->m_record, "12");
    EXPECT_EQ(this->m_list.GetCount(), 0u);
}

TYPED_TEST(DelayedCallLists, EntriesDueTogetherAreCalledNewestFirst)
{
    // All three share the same delay and are due after 1 s; they are invoked in reverse order of
    // addition.
    this->m_list.Add(0.5f, this->Make("a"));
    this->m_list.Add(0.5f, this->Make("b"));
    this->m_list.Add(0.5f, this->Make("c"));
    this->m_clock.Advance(1.0);
    this->m_list.Update();
    EXPECT_EQ(this->m_record, "cba");
}

TYPED_TEST(DelayedCallLists, RemovedCallbacksAreNeverCalled)
{
    const SharedPtr<DelayedCallback> removed = this->Make("r");
    const SharedPtr<DelayedCallback> kept = this->Make("k");
    this->m_list.Add(0.5f, removed);
    this->m_list.Add(0.5f, kept);
    EXPECT_TRUE(this->m_list.Contains(removed));
    this->m_list.Remove(removed);
    EXPECT_FALSE(this->m_list.Contains(removed));
    this->m_list.Remove(removed); // no longer pending: nothing happens
    this->m_clock.Advance(1.0);
    this->m_list.Update();
    EXPECT_EQ(this->m_record, "k");
}

TEST(DelayedCallbacks, CountdownsStopWhileTimersArePaused)
{
    FakeClock clock;
    std::string record;
    DelayedCallbacks paused;
    DelayedCallScheduler unpaused;
    paused.Add(1.0f, SharedPtr<DelayedCallback>(new RecordingCallback(record, "p")));
    unpaused.Add(1.0f, SharedPtr<DelayedCallback>(new RecordingCallback(record, "u")));

    // The pause is process-wide and is switched off again below, so it does not leak into later
    // tests.
    PauseAllTimers(true);
    clock.Advance(10.0);
    paused.Update();
    unpaused.Update();
    EXPECT_EQ(record, "u");

    PauseAllTimers(false);
    // Time spent paused did not count: 0.5 s is not enough, and only 1.1 s of unpaused time passes
    // the 1.0 s delay.
    clock.Advance(0.5);
    paused.Update();
    EXPECT_EQ(record, "u");
    clock.Advance(0.6);
    paused.Update();
    EXPECT_EQ(record, "up");
}

// Adds a further entry to the list that calls it.
class ChainingCallback : public DelayedCallback
{
public:
    // Holds the list it was added to so that Invoke can add to the same list.
    ChainingCallback(DelayedCallbacks& list, std::string& record) : m_list(list), m_record(record) {}
    void Invoke() override
    {
        m_record += "c";
        // A zero delay would run the new entry inside Add; 0.001 s keeps it pending until a later
        // Update.
        m_list.Add(0.001f, SharedPtr<DelayedCallback>(new RecordingCallback(m_record, "n")));
    }

private:
    DelayedCallbacks& m_list;
    std::string& m_record;
};

TEST(DelayedCallbacks, EntriesAddedByACallbackWaitForTheNextUpdate)
{
    FakeClock clock;
    std::string record;
    DelayedCallbacks list;
    list.Add(0.5f, SharedPtr<DelayedCallback>(new ChainingCallback(list, record)));
    clock.Advance(1.0);
    list.Update();
    EXPECT_EQ(record, "c");
    // The chained entry stays pending after the Update that added it.
    EXPECT_EQ(list.GetCount(), 1u);
    clock.Advance(1.0);
    list.Update();
    EXPECT_EQ(record, "cn");
}

} // namespace
