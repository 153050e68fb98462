/*
 * Tests how movie button commands reach the handler's four signals, how the handler tracks which
 * button is down, how an emission copes with listeners disconnected or expired during it, which
 * frame a ButtonState shows, and which mouse events FeedCursorToMovie passes to a movie.
 * ButtonEventsTest builds the handler over its ButtonSignals, connects one NotingListener per
 * signal, and Send delivers a command by queueing it and advancing the movie. All listeners write
 * to one log, so each test compares the exact order of signals.
 */
#include "game/ui/ButtonEventHandler.h"
#include "game/ui/ButtonSignals.h"
#include "game/ui/ButtonState.h"
#include "game/ui/FeedCursorToMovie.h"

#include "fakes/FakeInputController.h"
#include "fakes/RecordingUiMovie.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Log = std::vector<std::string>;

// Notes "<signal> <button>" in a shared log; may run one extra step when called.
class NotingListener final : public ButtonListener
{
public:
    // The log is held by reference. In the fixture m_log is declared before the listeners, so it
    // is built before them and destroyed after them.
    NotingListener(Log& log, std::string signal) : m_log(log), m_signal(std::move(signal)) {}
    void OnButton(const String& buttonName) override
    {
        m_log.push_back(m_signal + " " + buttonName.CStr());
        if (onCall)
            onCall();
    }

    // Stays empty unless a test sets it. It runs after the log entry, so an action taken during an
    // emission shows up after this listener's own line.
    std::function<void()> onCall;

private:
    Log& m_log;
    std::string m_signal;
};

// A movie with a button handler over four signals, one listener on each.
class ButtonEventsTest : public testing::Test
{
protected:
    ButtonEventsTest()
    {
        // m_signals is declared before m_handler, so the signals exist when the handler is built
        // over them.
        m_handler = SharedPtr<ButtonEventHandler>(new ButtonEventHandler(m_signals));
        m_movie.SetCommandHandler(m_handler);
        m_signals.rolledOver.Connect(m_over);
        m_signals.rolledOut.Connect(m_out);
        m_signals.released.Connect(m_released);
        m_signals.pressed.Connect(m_pressed);
    }

    // The commands reach the handler inside the movie's advance.
    void Send(const char* command, const char* button)
    {
        m_movie.QueueCommand(command, button);
        // A zero time step is enough: the advance only serves to deliver the queued command to the
        // handler.
        m_movie.Advance(0.0f);
    }

    Log m_log;
    ButtonSignals m_signals;
    SharedPtr<ButtonEventHandler> m_handler;
    RecordingUiMovie m_movie;
    SharedPtr<NotingListener> m_over{new NotingListener(m_log, "over")};
    SharedPtr<NotingListener> m_out{new NotingListener(m_log, "out")};
    SharedPtr<NotingListener> m_released{new NotingListener(m_log, "released")};
    SharedPtr<NotingListener> m_pressed{new NotingListener(m_log, "pressed")};
};

TEST_F(ButtonEventsTest, EachCommandReachesItsSignal)
{
    struct Case
    {
        const char* command;
        const char* signal; // nullptr: ignored
    };
    // Names match exactly, including case, with no prefix matching. "ButtonReleasedOutside" goes
    // to the same "out" signal as a roll-out.
    const Case kCases[] = {
        {"ButtonRolledOver", "over"},   {"ButtonRolledOut", "out"},   {"ButtonReleasedOutside", "out"},
        {"ButtonReleased", "released"}, {"ButtonPressed", "pressed"}, {"ButtonReleasedLater", nullptr},
        {"ButtonPress", nullptr},       {"buttonpressed", nullptr},   {"", nullptr},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.command);
        // Cleared so that each case's check sees only its own command.
        m_log.clear();
        Send(c.command, "btnPlay");
        EXPECT_EQ(m_log, c.signal != nullptr ? Log{std::string(c.signal) + " btnPlay"} : Log{});
    }
}

TEST_F(ButtonEventsTest, AButtonStaysDownUntilReleasedInsideOrOutside)
{
    struct Step
    {
        const char* command;
        bool endTurnDown;
    };
    // Rolling out and back over while pressed does not release the button. Only "ButtonReleased"
    // or "ButtonReleasedOutside" clears the down state.
    const Step kPressRollOutRelease[] = {{"ButtonPressed", true},
                                         {"ButtonRolledOut", true},
                                         {"ButtonRolledOver", true},
                                         {"ButtonReleased", false}};
    const Step kPressReleaseOutside[] = {{"ButtonPressed", true}, {"ButtonReleasedOutside", false}};
    for (const auto& steps :
         {std::vector<Step>(std::begin(kPressRollOutRelease), std::end(kPressRollOutRelease)),
          std::vector<Step>(std::begin(kPressReleaseOutside), std::end(kPressReleaseOutside))})
    {
        for (const Step& step : steps)
        {
            SCOPED_TRACE(step.command);
            Send(step.command, "btnEndTurn");
            EXPECT_EQ(m_handler->IsButtonDown("btnEndTurn"), step.endTurnDown);
            EXPECT_EQ(m_handler->IsButtonDown(String("btnEndTurn")), step.endTurnDown);
            // The lookup is case-sensitive and needs the whole name. Neither a lowercased name nor
            // a prefix counts as down.
            EXPECT_FALSE(m_handler->IsButtonDown("btnendturn"));
            EXPECT_FALSE(m_handler->IsButtonDown("btnEnd"));
        }
    }
    // A second press moves the down name to the new button.
    Send("ButtonPressed", "btnEndTurn");
    // Only one name is held down: pressing btnMenu replaces btnEndTurn without a release.
    Send("ButtonPressed", "btnMenu");
    EXPECT_FALSE(m_handler->IsButtonDown("btnEndTurn"));
    EXPECT_TRUE(m_handler->IsButtonDown("btnMenu"));
}

TEST_F(ButtonEventsTest, AnEmissionCallsTheListenersConnectedWhenItBegan)
{
    SharedPtr<NotingListener> second(new NotingListener(m_log, "second"));
    SharedPtr<NotingListener> third(new NotingListener(m_log, "third"));
    m_signals.released.Connect(second);
    m_signals.released.Connect(third);
    // The first listener disconnects itself and the third while called.
    m_released->onCall = [&]
    {
        // Both disconnects run in the middle of the emission that started with all three listeners
        // connected.
        m_signals.released.Disconnect(m_released);
        m_signals.released.Disconnect(third);
    };
    Send("ButtonReleased", "btnA");
    // All three are still called, so the emission works from the listeners connected when it
    // began.
    EXPECT_EQ(m_log, (Log{"released btnA", "second btnA", "third btnA"}));

    m_log.clear();
    // After the disconnects, second is the only listener left on the signal. Once its pointer is
    // released, nothing is called.
    second.Release(); // an expired listener is skipped
    Send("ButtonReleased", "btnB");
    EXPECT_EQ(m_log, Log{});
}

TEST_F(ButtonEventsTest, AButtonStateShowsOneOfThreeFrames)
{
    struct Case
    {
        bool available;
        bool set;
        const char* call;
    };
    // Unavailable wins whether or not the state is set. Set or NotSet decides the frame only while
    // the button is available.
    const Case kCases[] = {
        {true, false, "_root.generalMenu.btnEndTurn.gotoAndStop(NotSet)"},
        {true, true, "_root.generalMenu.btnEndTurn.gotoAndStop(Set)"},
        {false, true, "_root.generalMenu.btnEndTurn.gotoAndStop(Unavailable)"},
        {false, false, "_root.generalMenu.btnEndTurn.gotoAndStop(Unavailable)"},
    };
    for (const Case& c : kCases)
    {
        ButtonState state;
        state.SetName(String("_root.generalMenu.btnEndTurn"));
        state.SetChosen(true);
        // In these cases SetAvailable and MarkSet return the value they were given.
        EXPECT_EQ(state.SetAvailable(c.available), c.available);
        EXPECT_EQ(state.MarkSet(c.set), c.set);
        RecordingUiMovie movie;
        state.Send(movie);
        EXPECT_EQ(movie.calls, Log{c.call});
    }
}

TEST(FeedCursorToMovieTest, GivesTheMovieTheFramesMouse)
{
    struct Case
    {
        const char* name;
        bool blocked;
        bool moved;
        bool pressed;
        bool released;
        Log events;
    };
    // A press and release in the same frame sends only "mouse down". A move comes before the down.
    // A blocked mouse sends nothing, even when it moved and pressed.
    const Case kCases[] = {
        {"still", false, false, false, false, {}},
        {"moved", false, true, false, false, {"mouse move 120,45"}},
        {"moved and pressed", false, true, true, false, {"mouse move 120,45", "mouse down 120,45"}},
        {"released", false, false, false, true, {"mouse up 120,45"}},
        {"pressed and released", false, false, true, true, {"mouse down 120,45"}},
        {"blocked", true, true, true, false, {}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        FakeInputController input;
        // The float cursor (120.0, 45.0) appears in the events as "120,45".
        input.cursor = CursorPosition{120.0f, 45.0f};
        input.mouseBlocked = c.blocked;
        input.mouseMoved = c.moved;
        if (c.pressed)
            input.pressed.insert(InputAction::MouseLeft);
        if (c.released)
            input.released.insert(InputAction::MouseLeft);
        RecordingUiMovie movie;
        FeedCursorToMovie(movie, input);
        EXPECT_EQ(movie.calls, c.events);
    }
}

} // namespace
