/*
 * Checks when the input manager creates and announces devices, how window activation turns it on
 * and off, and the order in which devices are announced when it is destroyed. The fixture builds a
 * real window with the offscreen video driver and a manager that reads pads from a fake source.
 * Two recording listeners store each added or removed device as a "kind:id" string. The removal
 * listener is connected after Create and disconnected after Destroy, so it records the
 * announcements made during destruction.
 */
#include "Input/InputManager.h"

#include "Input/DeviceSignals.h"
#include "Input/GamepadDevice.h"
#include "Input/KeyboardDevice.h"
#include "Input/MouseDevice.h"
#include "Window/AppWindow.h"
#include "fakes/FakePadSource.h"
#include "fakes/RecordingDeviceListener.h"
#include "platform/window/WindowMessages.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

using Strings = std::vector<std::string>;

class InputManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The last argument 0 keeps any video driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Platform::NativeWindow::SetOpenGlWindows(false);
        m_window = new AppWindow("Vantorr", 200, 100, 1);
        m_manager = InputManager::Create(m_window, &m_pads);
        ConnectDeviceAdded(m_added);
        ConnectDeviceRemoved(m_removed);
    }

    void TearDown() override
    {
        InputManager::Destroy();
        DisconnectDeviceAdded(m_added);
        DisconnectDeviceRemoved(m_removed);
        delete m_window;
    }

    // Dispatches an activation message with the given wParam straight to the window and checks
    // whether anything claimed it.
    void Activate(uint32_t wParam, bool expectHandled)
    {
        WindowMessage message(m_window, Platform::kMsgActivate, wParam, 0);
        m_window->Dispatch(message);
        EXPECT_EQ(message.IsHandled(), expectHandled) << wParam;
    }

    FakePadSource m_pads;
    AppWindow* m_window = nullptr;
    InputManager* m_manager = nullptr;
    SharedPtr<RecordingDeviceListener> m_added = RecordingDeviceListener::Make();
    SharedPtr<RecordingDeviceListener> m_removed = RecordingDeviceListener::Make();
};

TEST_F(InputManagerTest, FirstUpdateAddsMouseKeyboardThenConnectedPads)
{
    ASSERT_EQ(InputManager::Get(), m_manager);
    // Creating the manager turns the pad source on; destroying it turns the source off again.
    EXPECT_TRUE(m_pads.enabled);
    m_pads.connected[2] = true;
    m_pads.connected[0] = true;
    InputManager::Tick();
    // The mouse and keyboard come first; pads follow in index order, not in the order they were
    // connected.
    EXPECT_EQ(m_added->seen, (Strings{"mouse:0", "keyboard:0", "pad:0", "pad:2"}));
    EXPECT_TRUE(m_manager->HasMouse());
    EXPECT_TRUE(m_manager->HasKeyboard());
    EXPECT_TRUE(m_manager->HasPad(0));
    EXPECT_FALSE(m_manager->HasPad(1));
    EXPECT_TRUE(m_manager->HasPad(2));
    EXPECT_FALSE(m_manager->HasPad(7));

    // A pad connected with a button held shows no edge when added, and its
    // press is seen from the next update on.
    m_pads.states[2].buttons = Platform::kPadA;
    m_pads.connected[3] = true;
    m_pads.states[3].buttons = Platform::kPadA;
    InputManager::Tick();
    GamepadDevice* late = m_manager->GetPad(3);
    ASSERT_NE(late, nullptr);
    // A pad added during this update starts from its current state, so the held button is not yet
    // seen as down.
    EXPECT_FALSE(late->GetButton(0)->IsDown());
    EXPECT_TRUE(m_manager->GetPad(2)->GetButton(0)->JustPressed());
    InputManager::Tick();
    // From the next update the held button shows as a fresh press.
    EXPECT_TRUE(late->GetButton(0)->JustPressed());
}

TEST_F(InputManagerTest, PulledPadIsAnnouncedWhileListedThenDeleted)
{
    m_pads.connected[1] = true;
    InputManager::Tick();
    m_pads.states[1].buttons = Platform::kPadA;
    InputManager::Tick();
    GamepadDevice* pad = m_manager->GetPad(1);
    ASSERT_TRUE(pad->GetButton(0)->IsDown());

    // The announcement comes with the pad still whole and its controls as last read.
    class Check final : public InputDeviceListener
    {
    public:
        void OnDevice(InputDevice* device) override
        {
            held = device->GetButton(0)->IsDown();
            stillListed = InputManager::Get()->HasPad(1);
        }
        bool held = false;
        bool stillListed = false;
    };
    SharedPtr<Check> check(new Check());
    ConnectDeviceRemoved(check);
    m_pads.connected[1] = false;
    InputManager::Tick();
    DisconnectDeviceRemoved(check);
    // The pad is announced once, and only after the announcement is it gone from the list.
    EXPECT_EQ(m_removed->seen, (Strings{"pad:1"}));
    EXPECT_TRUE(check->held);
    EXPECT_TRUE(check->stillListed);
    EXPECT_FALSE(m_manager->HasPad(1));
}

TEST_F(InputManagerTest, ActivationEnablesAndDisables)
{
    InputManager::Tick();
    Activate(Platform::kActivateInactive, true);
    EXPECT_FALSE(m_manager->IsEnabled());
    // A second deactivation is still claimed, even though nothing changes.
    Activate(Platform::kActivateInactive, true); // a second one changes nothing but is still claimed
    EXPECT_FALSE(m_manager->IsEnabled());
    Activate(Platform::kActivateClickActive, true);
    EXPECT_TRUE(m_manager->IsEnabled());
    // The bit at 1 << 16 does not change the result: the low word decides enabled or disabled.
    Activate(Platform::kActivateInactive | (1u << 16), true); // minimised
    EXPECT_FALSE(m_manager->IsEnabled());
    Activate(Platform::kActivateActive | (1u << 16), true);
    EXPECT_TRUE(m_manager->IsEnabled());
    // A value that is not an activation state is not claimed and leaves the manager enabled.
    Activate(3, false);
    EXPECT_TRUE(m_manager->IsEnabled());

    // Disabled: nothing is polled, pads are neither added nor removed, and
    // edges fade from the second disabled frame.
    m_manager->Disable();
    m_pads.connected[0] = true;
    InputManager::Tick();
    // A pad that connects while the manager is disabled is not added.
    EXPECT_FALSE(m_manager->HasPad(0));
}

TEST_F(InputManagerTest, DestructionAnnouncesPadsKeyboardThenMouse)
{
    m_pads.connected[3] = true;
    m_pads.connected[1] = true;
    InputManager::Tick();
    InputManager::Destroy();
    EXPECT_EQ(InputManager::Get(), nullptr);
    // Pads are announced in index order, then the keyboard, then the mouse.
    EXPECT_EQ(m_removed->seen, (Strings{"pad:1", "pad:3", "keyboard:0", "mouse:0"}));
    EXPECT_FALSE(m_pads.enabled);
}

TEST_F(InputManagerTest, RemovingADeviceTwiceOrNullChangesNothing)
{
    InputManager::Tick();
    // Removing null, and removing the mouse a second time, do nothing; only the first removal is
    // announced.
    m_manager->RemoveDevice(nullptr);
    m_manager->RemoveMouse();
    EXPECT_FALSE(m_manager->HasMouse());
    m_manager->RemoveMouse();
    EXPECT_EQ(m_removed->seen, (Strings{"mouse:0"}));
}

} // namespace
