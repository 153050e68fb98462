/*
 * Drives AppInputController over a fake keyboard and mouse registered with the input manager, one
 * 60 Hz frame at a time. The tests check which devices get their own binding entry, and how
 * blocking the mouse hides button actions and then hands over a withheld release. They also cover
 * a key bound to two actions, the default action codes as the InputController base sees them, and
 * the pointer state when the mouse never moves.
 */
#include "game/app/input/AppInputController.h"

#include "Input/InputManager.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeInputDevice.h"
#include "fakes/FakePadSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class AppInputControllerTest : public testing::Test
{
protected:
    AppInputControllerTest()
    {
        // The input manager must exist before the controller is built, and it must outlive the
        // controller.
        InputManager::Create(nullptr, &m_pads);
        m_controller = std::make_unique<AppInputController>(800, 600);
        m_keyboard = new FakeInputDevice(DeviceKind::Keyboard, 106, 0);
        m_mouse = new FakeInputDevice(DeviceKind::Mouse, 3, 3);
        // The devices are added after the controller exists, and the controller still picks them
        // up, as the binding count of 2 in the first test shows. The fixture keeps the raw
        // pointers only to press and release controls and never deletes them.
        InputManager::Get()->AddDevice(m_keyboard);
        InputManager::Get()->AddDevice(m_mouse);
    }
    ~AppInputControllerTest() override
    {
        // The controller goes first, because it reads from the manager destroyed on the next line.
        m_controller.reset();
        InputManager::Destroy();
    }

    void Frame()
    {
        // The fake clock and the controller advance by the same 1/60 s step.
        m_clock.Advance(1.0 / 60.0);
        m_controller->Update(1.0f / 60.0f);
    }

    FakeClock m_clock;
    FakePadSource m_pads;
    std::unique_ptr<AppInputController> m_controller;
    FakeInputDevice* m_keyboard = nullptr;
    FakeInputDevice* m_mouse = nullptr;
};

TEST_F(AppInputControllerTest, EachMouseAndKeyboardGetsItsOwnMappingAndPadsNone)
{
    // There is one binding entry for the keyboard and one for the mouse. A pad added later gets
    // none, and removing the keyboard drops its entry, leaving only the mouse.
    EXPECT_EQ(m_controller->GetDeviceBindings().Size(), 2u);
    InputManager::Get()->AddDevice(new FakeInputDevice(DeviceKind::Pad, 14, 6, 1));
    EXPECT_EQ(m_controller->GetDeviceBindings().Size(), 2u);
    InputManager::Get()->RemoveDevice(m_keyboard);
    ASSERT_EQ(m_controller->GetDeviceBindings().Size(), 1u);
    EXPECT_EQ(m_controller->GetDeviceBindings()[0].kind, DeviceKind::Mouse);
}

TEST_F(AppInputControllerTest, WhileTheMouseIsBlockedClicksAreNeitherPressedHeldNorReleased)
{
    for (uint32_t button = 0; button < 3; ++button)
    {
        const uint32_t action = AppInputController::kActionMouseLeft + button;
        m_mouse->Press(button);
        m_keyboard->Press(5); // Escape: actions 1 and 30
        Frame();
        EXPECT_TRUE(m_controller->IsActionPressed(action));
        EXPECT_TRUE(m_controller->IsActionHeld(action));

        // Blocking takes effect at once, with no frame in between. The held mouse action reads as
        // neither pressed nor held, while Escape on the keyboard still reads as action 1 pressed.
        m_controller->SetMouseBlocked(true);
        EXPECT_FALSE(m_controller->IsActionPressed(action));
        EXPECT_FALSE(m_controller->IsActionHeld(action));
        EXPECT_TRUE(m_controller->IsActionPressed(1)) << "the keyboard is not blocked";

        m_mouse->Release(button);
        m_keyboard->Release(5);
        Frame();
        // The release that happened while the mouse was blocked is withheld, not lost: it shows up
        // as soon as the block is lifted.
        EXPECT_FALSE(m_controller->IsActionReleased(action));
        m_controller->SetMouseBlocked(false);
        EXPECT_TRUE(m_controller->IsActionReleased(action));
    }
}

TEST_F(AppInputControllerTest, TheNumpadPlusKeyTriggersBothOfItsActions)
{
    m_keyboard->Press(68);  // numpad plus: actions 12 and 70
    m_keyboard->Press(101); // main plus: action 12 only
    Frame();
    EXPECT_TRUE(m_controller->IsActionPressed(12));
    EXPECT_TRUE(m_controller->IsActionPressed(70));
    m_keyboard->Release(68);
    Frame();
    // Action 70 ends with numpad plus, but action 12 stays held because main plus still triggers
    // it.
    EXPECT_FALSE(m_controller->IsActionHeld(70));
    EXPECT_TRUE(m_controller->IsActionHeld(12));
}

// Keys and buttons read through the interface's view of the controller: each
// press gives exactly the named actions of the default bindings.
TEST_F(AppInputControllerTest, KeysAndButtonsGiveTheDefaultInputActions)
{
    struct Case
    {
        FakeInputDevice* device;
        uint32_t control;
        std::vector<uint32_t> actions;
    };
    const Case cases[] = {
        {m_keyboard, 5, {InputAction::Back, InputAction::Pause, InputAction::Skip}},
        {m_keyboard, 6, {InputAction::ToggleCameraView, InputAction::Skip}},
        {m_keyboard, 7, {InputAction::IncreaseAmount}},
        {m_keyboard, 101, {InputAction::IncreaseAmount}},
        {m_keyboard, 2, {InputAction::Activate}},
        {m_keyboard, 73, {InputAction::BuildHotkey1}},
        {m_keyboard, 57 + 4, {InputAction::Digit0 + 4}},
        {m_mouse, 0, {InputAction::MouseLeft}},
        {m_mouse, 1, {InputAction::MouseMiddle}},
        {m_mouse, 2, {InputAction::MouseRight}},
    };
    // Reading through the base reference checks the action codes that the interface exposes, not
    // the derived class's own accessors.
    const InputController& controller = *m_controller;
    for (const Case& test : cases)
    {
        test.device->Press(test.control);
        Frame();
        std::vector<uint32_t> pressed;
        // Scanning every code up to ToggleFrameRate collects exactly the pressed actions in
        // ascending order, which the expected lists follow.
        for (uint32_t action = 0; action <= InputAction::ToggleFrameRate; ++action)
            if (controller.IsActionPressed(action))
                pressed.push_back(action);
        EXPECT_EQ(pressed, test.actions) << test.control;
        // Only Escape on the keyboard counts as the pause press, even though Space also triggers
        // Skip.
        EXPECT_EQ(controller.IsPausePressed(), test.control == 5 && test.device == m_keyboard);
        test.device->Release(test.control);
        // Releasing the control and running a frame before the next case keeps one case's press
        // out of the next.
        Frame();
    }
    // The codes without a default control are never pressed.
    for (uint32_t action : {InputAction::Confirm, InputAction::PickFirst, InputAction::GameRoomInvite})
        EXPECT_FALSE(controller.IsActionPressed(action));
}

TEST_F(AppInputControllerTest, ThePointerBlockAndCursorAreSetThroughTheBase)
{
    // Each setting is written through the base class and read back through the derived class, so
    // both views share one state.
    InputController& controller = *m_controller;
    controller.SetMouseBlocked(true);
    EXPECT_TRUE(m_controller->IsMouseBlocked());
    controller.SetCursorIcon(4);
    EXPECT_EQ(m_controller->GetCursorIcon(), 4u);
    EXPECT_FALSE(controller.IsVibrationPlaying(MakeStringId("vibration_effect_unit_move")));
    EXPECT_FALSE(controller.IsAiControlled());
    controller.SetAiControlled(true);
    EXPECT_TRUE(controller.IsAiControlled());
}

TEST_F(AppInputControllerTest, WithoutAMouseThePointerIsAtTheCornerAndOutside)
{
    // The mouse never moves here, so the cursor stays at (0, 0), outside the window, with no
    // movement and no wheel turn.
    const CursorPosition position = m_controller->GetCursorPosition();
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_FALSE(m_controller->IsCursorInsideWindow());
    EXPECT_FALSE(m_controller->HasMouseMoved());
    EXPECT_EQ(m_controller->GetWheelDelta(), 0.0f);
}

} // namespace
