/*
 * Checks how a device mapping turns device controls into action states: two-key keyboard chords,
 * alternative single-key bindings, threshold buttons on axes, inverted analog readers, repeating
 * presses and devices coming and going. A manager without a window owns two fake devices, and each
 * test gives them to the fixture's mapping with AddDevice before any binding can take effect.
 * Every call to Frame is one manager update, and the tests read press and release edges right
 * after it. A fake clock replaces the platform clock so that repeat timing follows the frame
 * counter and not real time.
 */
#include "Input/DeviceMapping.h"

#include "Input/ActionState.h"
#include "Input/AxisReader.h"
#include "Input/DeviceSignals.h"
#include "Input/InputManager.h"
#include "Input/PointerReader.h"
#include "Input/ThresholdButton.h"
#include "fakes/FakeInputDevice.h"
#include "fakes/FakePadSource.h"
#include "platform/os/HighResolutionClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Two distinct action ids, so a test can check that bindings made for one never show up on the
// other.
constexpr uint32_t kAction = 7;
constexpr uint32_t kOther = 8;

// Time in seconds seen by the platform clock; only the repeat test moves it, one hundredth of a
// second per frame.
double g_now = 0.0;
double FakeClock()
{
    return g_now;
}

// A manager without a window, a keyboard-like and a mouse-like fake device
// the test owns until it hands them to the manager.
class DeviceMappingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before the manager is created, so every update reads time from g_now.
        Platform::SetClockSource(&FakeClock);
        m_manager = InputManager::Create(nullptr, &m_pads);
        m_keys = new FakeInputDevice(DeviceKind::Keyboard, 8, 0);
        m_pointer = new FakeInputDevice(DeviceKind::Mouse, 3, 2);
        m_manager->AddDevice(m_keys);
        m_manager->AddDevice(m_pointer);
        // The mapping starts with no devices; each test adds the ones it needs, so unattached
        // bindings can be tested.
        m_mapping = DeviceMapping::Create();
    }

    void TearDown() override
    {
        m_mapping.Release();
        InputManager::Destroy();
        Platform::SetClockSource(nullptr);
    }

    // One update is one frame; the tests show an edge such as JustPressed lasting for exactly the
    // frame after the change.
    static void Frame() { InputManager::Tick(); }

    // The state of kAction only; a test that reads it after the action is fully unbound gets null.
    ActionState* State() const { return m_mapping->GetActionState(kAction); }

    FakePadSource m_pads;
    InputManager* m_manager = nullptr;
    FakeInputDevice* m_keys = nullptr;
    FakeInputDevice* m_pointer = nullptr;
    SharedPtr<DeviceMapping> m_mapping;
};

// Builds a two-key keyboard chord; HasChord treats Keys(1, 2) and Keys(2, 1) as the same chord.
InputChord Keys(uint32_t a, uint32_t b)
{
    InputChord chord;
    chord.AddControl(DeviceKind::Keyboard, a);
    chord.AddControl(DeviceKind::Keyboard, b);
    return chord;
}

TEST_F(DeviceMappingTest, ChordPressesWhenItsLastKeyGoesDownInEitherOrder)
{
    m_mapping->BindChord(kAction, Keys(1, 2));
    // A binding with no device of its kind attached does not count as an action yet.
    EXPECT_FALSE(m_mapping->HasAction(kAction));
    m_mapping->AddDevice(m_keys);
    ASSERT_TRUE(m_mapping->HasAction(kAction));

    // Runs the same checks with the keys pressed in each order, so completion depends on which key
    // goes down last and not on which key is first.
    for (const auto& order : {std::pair<uint32_t, uint32_t>{1, 2}, std::pair<uint32_t, uint32_t>{2, 1}})
    {
        m_keys->Press(order.first);
        Frame();
        // Half a chord neither holds nor presses the action.
        EXPECT_FALSE(State()->IsDown());
        EXPECT_FALSE(State()->JustPressed());
        m_keys->Press(order.second);
        Frame();
        EXPECT_TRUE(State()->JustPressed());
        // The press edge lasts one frame; the next update keeps the action down with the edge
        // cleared.
        Frame();
        EXPECT_TRUE(State()->IsDown());
        EXPECT_FALSE(State()->JustPressed());
        // Releasing either key releases the chord.
        m_keys->Release(order.second);
        Frame();
        EXPECT_TRUE(State()->JustReleased());
        EXPECT_TRUE(State()->IsUp());
        m_keys->Release(order.first);
        Frame();
        // The chord was already released by the other key, so letting go of the remaining key
        // gives no second release.
        EXPECT_FALSE(State()->JustReleased());
    }

    // Both keys in the same frame press it; both released in one frame release it.
    m_keys->Press(1);
    m_keys->Press(2);
    Frame();
    EXPECT_TRUE(State()->JustPressed());
    m_keys->Release(1);
    m_keys->Release(2);
    Frame();
    EXPECT_TRUE(State()->JustReleased());
}

TEST_F(DeviceMappingTest, EitherOfTwoChordsHoldsTheAction)
{
    m_mapping->AddDevice(m_keys);
    m_mapping->BindControl(kAction, DeviceKind::Keyboard, 3);
    m_mapping->BindControl(kAction, DeviceKind::Keyboard, 4);
    m_keys->Press(3);
    Frame();
    EXPECT_TRUE(State()->JustPressed());
    m_keys->Press(4);
    Frame();
    EXPECT_TRUE(State()->IsDown());
    // Each binding has its own edges, and they reach the action even while another binding already
    // holds it down.
    EXPECT_TRUE(State()->JustPressed()); // the second chord's own press
    m_keys->Release(3);
    Frame();
    EXPECT_TRUE(State()->IsDown());
    // The action stays down because key 4 still holds it, yet the release of the chord bound to
    // key 3 still shows as an edge.
    EXPECT_TRUE(State()->JustReleased());
    m_keys->Release(4);
    Frame();
    EXPECT_TRUE(State()->IsUp());
}

TEST_F(DeviceMappingTest, ChordNeedingAMissingDeviceIsNeverComplete)
{
    InputChord mixed;
    mixed.AddControl(DeviceKind::Mouse, 0);
    mixed.AddControl(DeviceKind::Keyboard, 1);
    m_mapping->AddDevice(m_keys);
    m_mapping->BindChord(kAction, mixed);
    // The keyboard alone is not enough, because the chord also names a mouse control.
    EXPECT_FALSE(m_mapping->HasAction(kAction));
    m_keys->Press(1);
    Frame();
    EXPECT_TRUE(State()->IsUp());
    EXPECT_FALSE(State()->IsDown());

    // The mouse completes the chord as soon as the mapping is given one.
    m_mapping->AddDevice(m_pointer);
    // Adding the missing device makes the binding count at once, with no new bind call.
    EXPECT_TRUE(m_mapping->HasAction(kAction));
    m_pointer->Press(0);
    Frame();
    EXPECT_TRUE(State()->JustPressed());
}

TEST_F(DeviceMappingTest, ThresholdButtons)
{
    struct Case
    {
        float threshold;
        float value;
        bool down;
    };
    // Each case is {threshold, value, expected down}. A negative threshold is met at or below it
    // and a non-negative one at or above it, so {-0.5, -0.5} and {0, 0} are both down.
    const Case cases[] = {
        {-0.5f, -0.6f, true}, {-0.5f, -0.5f, true},  {-0.5f, -0.4f, false}, {-0.5f, 0.9f, false},
        {0.3f, 0.3f, true},   {0.3f, 0.29f, false},  {0.3f, -0.9f, false},  {0.0f, 0.0f, true},
        {0.0f, 0.5f, true},   {0.0f, -0.01f, false},
    };
    for (const Case& c : cases)
    {
        InputAxis axis(0.0f, -1.0f, 1.0f);
        // Stores the rest value 0 as the previous value, so the edges compare rest with the new
        // value.
        axis.StorePrevious();
        axis.SetValue(c.value);
        ThresholdButton button(&axis, c.threshold);
        EXPECT_EQ(button.IsDown(), c.down) << c.threshold << " " << c.value;
        EXPECT_EQ(button.IsUp(), !c.down);
        // From rest (0) to the value.
        const bool restDown = c.threshold >= 0.0f ? 0.0f >= c.threshold : 0.0f <= c.threshold;
        EXPECT_EQ(button.JustPressed(), c.down && !restDown) << c.threshold << " " << c.value;
        EXPECT_EQ(button.JustReleased(), !c.down && restDown) << c.threshold << " " << c.value;
    }

    m_mapping->AddDevice(m_pointer);
    // Mouse axis 1 is pressed once it moves to -0.5 or lower; -0.7 presses it and moving back to 0
    // releases it.
    m_mapping->BindThreshold(kAction, DeviceKind::Mouse, 1, -0.5f);
    m_pointer->Move(1, -0.7f);
    Frame();
    EXPECT_TRUE(State()->JustPressed());
    m_pointer->Move(1, 0.0f);
    Frame();
    EXPECT_TRUE(State()->JustReleased());
}

TEST_F(DeviceMappingTest, AnalogBindingsAndInversion)
{
    InputAxis trigger(0.25f, 0.0f, 1.0f);
    // Inversion mirrors the value within the axis range: with range 0..1, 0.25 reads as 1 - 0.25 =
    // 0.75.
    EXPECT_FLOAT_EQ(AxisReader(&trigger, true).Value(), 0.75f);
    EXPECT_FLOAT_EQ(AxisReader(&trigger, false).Value(), 0.25f);
    PointerAxis wheel;
    wheel.SetValue(3.0f);
    wheel.SetDelta(1.0f);
    // An inverted pointer reader keeps the position and negates only the per-frame delta.
    PointerReader inverted(&wheel, true);
    EXPECT_EQ(inverted.Value(), 3.0f);
    EXPECT_EQ(inverted.Delta(), -1.0f);

    m_mapping->BindAxis(kAction, DeviceKind::Mouse, 0, true);
    m_mapping->BindPointerAxis(kOther, DeviceKind::Mouse, 0);
    // The axis binding has no attached mouse, so HasAxisAction is false.
    EXPECT_FALSE(m_mapping->HasAxisAction(kAction));
    // HasPointerAction is true while no mouse is attached, but GetPointerReader still returns
    // null.
    EXPECT_TRUE(m_mapping->HasPointerAction(kOther)); // bound or not
    EXPECT_EQ(m_mapping->GetPointerReader(kOther), nullptr);
    m_mapping->AddDevice(m_pointer);
    ASSERT_TRUE(m_mapping->HasAxisAction(kAction));
    m_pointer->Move(0, 0.5f);
    Frame();
    // Mouse axis 0 has range -1..1, so 0.5 inverted reads -0.5.
    EXPECT_FLOAT_EQ(m_mapping->GetAxisReader(kAction)->Value(), -0.5f); // range -1..1 mirrored
    EXPECT_NE(m_mapping->GetPointerReader(kOther), nullptr);

    // Rebinding replaces the binding and attaches a held device at once.
    m_mapping->BindAxis(kAction, DeviceKind::Mouse, 1);
    ASSERT_TRUE(m_mapping->HasAxisAction(kAction));
    // Axis 1 was never moved, so the new binding reads 0, and the non-inverted default shows no
    // mirroring.
    EXPECT_FLOAT_EQ(m_mapping->GetAxisReader(kAction)->Value(), 0.0f);
    // kOther is bound as a pointer axis, which HasAxisAction does not count.
    EXPECT_FALSE(m_mapping->HasAxisAction(kOther));
}

TEST_F(DeviceMappingTest, RemovedDeviceLeavesTheMappingAndANewOneIsAttached)
{
    m_mapping->AddDevice(m_keys);
    m_mapping->AddDevice(m_pointer);
    m_mapping->BindChord(kAction, Keys(1, 2));
    m_mapping->BindControl(kOther, DeviceKind::Mouse, 0);
    m_keys->Press(1);
    m_keys->Press(2);
    Frame();
    ASSERT_TRUE(State()->IsDown());

    m_manager->RemoveDevice(m_keys); // announced, then deleted
    EXPECT_FALSE(m_mapping->HasAction(kAction));
    EXPECT_TRUE(m_mapping->HasAction(kOther));
    EXPECT_FALSE(m_mapping->HasDevice(DeviceKind::Keyboard));
    // The keyboard chord can no longer complete; its action state still exists but reads up.
    EXPECT_TRUE(State()->IsUp());
    Frame();

    auto* keys = new FakeInputDevice(DeviceKind::Keyboard, 8, 0);
    m_manager->AddDevice(keys);
    // A replacement keyboard has to be given to the mapping; adding it to the manager alone does
    // not attach it.
    m_mapping->AddDevice(keys);
    EXPECT_TRUE(m_mapping->HasAction(kAction));
    EXPECT_EQ(m_mapping->FindDevice(DeviceKind::Keyboard), keys);
    keys->Press(1);
    keys->Press(2);
    Frame();
    EXPECT_TRUE(State()->JustPressed());

    // A device the mapping does not hold changes nothing.
    FakeInputDevice stranger(DeviceKind::Keyboard, 8, 0);
    // Removing a device the mapping never held must not detach the keyboard that it does hold.
    m_mapping->RemoveDevice(&stranger);
    EXPECT_TRUE(m_mapping->HasAction(kAction));
}

TEST_F(DeviceMappingTest, UnbindingChordsAndActions)
{
    m_mapping->AddDevice(m_keys);
    m_mapping->BindChord(kAction, Keys(1, 2));
    m_mapping->BindChord(kAction, Keys(3, 4));
    EXPECT_TRUE(m_mapping->HasChord(kAction, Keys(2, 1))); // order does not matter
    EXPECT_FALSE(m_mapping->HasChord(kAction, Keys(1, 3)));
    EXPECT_FALSE(m_mapping->HasChord(kOther, Keys(1, 2)));

    // Unbinding a chord that was never bound leaves the existing bindings alone.
    m_mapping->UnbindChord(kAction, Keys(5, 6)); // not bound: nothing happens
    m_mapping->UnbindChord(kAction, Keys(1, 2));
    EXPECT_FALSE(m_mapping->HasChord(kAction, Keys(1, 2)));
    m_keys->Press(1);
    m_keys->Press(2);
    Frame();
    // Only the chord 3+4 is left, so pressing 1 and 2 does nothing.
    EXPECT_TRUE(State()->IsUp());
    m_mapping->UnbindChord(kAction, Keys(3, 4));
    EXPECT_FALSE(m_mapping->HasAction(kAction));
    // Once an action's last chord is gone, its state is gone too.
    EXPECT_EQ(m_mapping->GetActionState(kAction), nullptr);

    m_mapping->BindControl(kOther, DeviceKind::Keyboard, 1);
    m_mapping->UnbindAction(kOther);
    // Unbinding an action a second time finds nothing and changes nothing.
    m_mapping->UnbindAction(kOther);
    EXPECT_FALSE(m_mapping->HasAction(kOther));
    EXPECT_TRUE(InputChord().IsEmpty());
}

TEST_F(DeviceMappingTest, RepeatPressesAgainOnItsRhythm)
{
    RepeatOptions options;
    // With these options the first repeat follows 0.35 s after the press and later ones every 0.2
    // s, as the expected list below shows.
    options.SetRepeat(0.25f, 0.1f, 0.1f);
    m_mapping->AddDevice(m_keys);
    m_mapping->BindControl(kAction, DeviceKind::Keyboard, 1, options);
    std::vector<double> presses;
    m_keys->Press(1);
    // Frames 0 to 100 cover one second at 0.01 s each; the key goes up at frame 100, after the
    // last repeat at 0.95.
    for (int frame = 0; frame <= 100; ++frame)
    {
        g_now = frame * 0.01;
        if (frame == 100)
            m_keys->Release(1);
        Frame();
        if (State()->JustPressed())
            presses.push_back(g_now);
    }
    ASSERT_EQ(presses.size(), 5u);
    const double expected[] = {0.0, 0.35, 0.55, 0.75, 0.95};
    for (size_t i = 0; i < presses.size(); ++i)
        EXPECT_NEAR(presses[i], expected[i], 0.011) << i;
    EXPECT_TRUE(State()->IsUp());
}

// The application drops a device's mapping when the device goes, from a
// listener connected before the mapping's own.
TEST_F(DeviceMappingTest, MappingDroppedDuringTheRemovalAnnouncement)
{
    class Controller final : public InputDeviceListener
    {
    public:
        // Releasing the mapping inside the removal callback makes the mapping disappear while the
        // device removal is still being announced.
        void OnDevice(InputDevice*) override { mapping.Release(); }
        SharedPtr<DeviceMapping> mapping;
    };
    SharedPtr<Controller> controller(new Controller());
    // Drops the fixture's mapping, so the controller holds the only mapping here.
    m_mapping.Release();
    // Connected before the mapping exists, so this listener is called before the mapping's own
    // listener.
    ConnectDeviceRemoved(controller);
    controller->mapping = DeviceMapping::Create();
    controller->mapping->AddDevice(m_keys);
    controller->mapping->BindChord(kAction, Keys(1, 2));
    m_manager->RemoveDevice(m_keys);
    // The removal completed with the mapping released from inside the callback.
    EXPECT_TRUE(controller->mapping.IsNull());
    DisconnectDeviceRemoved(controller);
    // One more update after the mapping is gone.
    Frame();
}

} // namespace
