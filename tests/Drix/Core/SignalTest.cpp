#include "Core/Signal.h"
#include "Core/String.h"

#include <gtest/gtest.h>

namespace
{

class TestListener
{
public:
    virtual ~TestListener() = default;
    virtual void OnEvent(int value) = 0;
};

// Records its name and the value into a shared log, and can run one action on
// the signal during its call.
class Recorder : public TestListener
{
public:
    Recorder(char name, String* log) : m_name(name), m_log(log) {}
    void OnEvent(int value) override
    {
        m_log->PushBack(m_name);
        m_log->PushBack(static_cast<char>('0' + value));
        if (m_action)
        {
            auto action = m_action;
            m_action = nullptr;
            action(this);
        }
    }
    void (*m_action)(Recorder*) = nullptr;
    char m_name;
    String* m_log;
    Signal<TestListener>* m_signal = nullptr;
    SharedPtr<TestListener> m_target;
    SharedPtr<TestListener> m_newcomer;
};

struct SignalFixture : ::testing::Test
{
    SharedPtr<Recorder> Make(char name)
    {
        SharedPtr<Recorder> r(new Recorder(name, &log));
        r->m_signal = &signal;
        return r;
    }
    String log;
    Signal<TestListener> signal;
};

TEST_F(SignalFixture, CallsInConnectionOrderAndDisconnectsTheFirstMatch)
{
    signal.Emit(&TestListener::OnEvent, 1); // no listeners: nothing happens
    SharedPtr<Recorder> a = Make('A');
    SharedPtr<Recorder> b = Make('B');
    signal.Connect(a);
    signal.Connect(b);
    signal.Connect(a);
    signal.Emit(&TestListener::OnEvent, 1);
    EXPECT_TRUE(log == "A1B1A1") << log.CStr();
    signal.Disconnect(a);
    log = "";
    signal.Emit(&TestListener::OnEvent, 2);
    EXPECT_TRUE(log == "B2A2") << log.CStr();
    SharedPtr<Recorder> stranger = Make('S');
    signal.Disconnect(stranger); // not connected: nothing changes
    signal.Disconnect(SharedPtr<TestListener>());
    EXPECT_EQ(signal.GetListenerCount(), 2u);
    EXPECT_EQ(a.GetWeakCount(), 2); // the signal holds weak references only
    EXPECT_EQ(a.GetStrongCount(), 1);
}

TEST_F(SignalFixture, InPlaceDisconnectOfALaterListenerDuringEmit)
{
    SharedPtr<Recorder> a = Make('A');
    SharedPtr<Recorder> b = Make('B');
    SharedPtr<Recorder> c = Make('C');
    signal.Connect(a);
    signal.Connect(b);
    signal.Connect(c);
    a->m_target = c;
    a->m_action = [](Recorder* self) { self->m_signal->Disconnect(self->m_target); };
    signal.Emit(&TestListener::OnEvent, 1);
    EXPECT_TRUE(log == "A1B1") << log.CStr();
}

TEST_F(SignalFixture, OverCopyIgnoresChangesDuringTheEmission)
{
    SharedPtr<Recorder> a = Make('A');
    SharedPtr<Recorder> b = Make('B');
    SharedPtr<Recorder> late = Make('L');
    signal.Connect(a);
    signal.Connect(b);
    // A disconnects B and connects a newcomer: this emission still calls B and
    // not the newcomer.
    a->m_target = b;
    a->m_newcomer = late;
    a->m_action = [](Recorder* self)
    {
        self->m_signal->Disconnect(self->m_target);
        self->m_signal->Connect(self->m_newcomer);
    };
    signal.EmitOverCopy(&TestListener::OnEvent, 1);
    EXPECT_TRUE(log == "A1B1") << log.CStr();

    // B, connected again, disconnects itself: called this time, not the next.
    signal.Connect(b);
    log = "";
    signal.Disconnect(late);
    b->m_target = b;
    b->m_action = [](Recorder* self) { self->m_signal->Disconnect(self->m_target); };
    signal.EmitOverCopy(&TestListener::OnEvent, 2);
    EXPECT_TRUE(log == "A2B2") << log.CStr();
    b->m_target = SharedPtr<TestListener>();
    log = "";
    signal.EmitOverCopy(&TestListener::OnEvent, 3);
    EXPECT_TRUE(log == "A3") << log.CStr();
}

// A listener that went away without disconnecting is skipped, in both styles,
// instead of being called through a null pointer.
TEST_F(SignalFixture, ExpiredListenersAreSkipped)
{
    SharedPtr<Recorder> a = Make('A');
    SharedPtr<Recorder> gone = Make('G');
    SharedPtr<Recorder> c = Make('C');
    signal.Connect(a);
    signal.Connect(gone);
    signal.Connect(c);
    gone.Release();
    signal.Emit(&TestListener::OnEvent, 1);
    signal.EmitOverCopy(&TestListener::OnEvent, 2);
    EXPECT_TRUE(log == "A1C1A2C2") << log.CStr();
    EXPECT_EQ(signal.GetListenerCount(), 3u);
    signal.Disconnect(c); // the expired entry before it is not taken for c
    log = "";
    signal.Emit(&TestListener::OnEvent, 3);
    EXPECT_TRUE(log == "A3") << log.CStr();
    EXPECT_EQ(signal.GetListenerCount(), 2u);
}

} // namespace
