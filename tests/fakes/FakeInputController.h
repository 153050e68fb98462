/*
 * Answers input queries from public fields the test fills for a frame: sets of pressed, released
 * and held actions, a cursor position, a wheel delta and per-action axis values. A blocked mouse
 * silences the three mouse-button actions and the wheel, while the cursor and every other action
 * still answer.
 */
#pragma once

#include "game/ui/input/InputController.h"

#include <map>
#include <set>

// An input controller whose actions and pointer the test sets for the frame.
class FakeInputController final : public InputController
{
public:
    bool IsActionPressed(uint32_t action) const override
    {
        // The three sets are independent, so an action counts as both pressed and held if the test
        // puts it in both.
        return !blocked(action) && pressed.count(action) > 0;
    }
    bool IsActionReleased(uint32_t action) const override
    {
        return !blocked(action) && released.count(action) > 0;
    }
    bool IsActionHeld(uint32_t action) const override { return !blocked(action) && held.count(action) > 0; }
    // Returns an empty pointer; there is no binding table.
    SharedPtr<DeviceMapping> CreateBindingTable() override { return {}; }

    CursorPosition GetCursorPosition() const override { return cursor; }
    bool IsCursorInsideWindow() const override { return true; }
    bool HasMouseMoved() const override { return mouseMoved; }
    bool IsMouseBlocked() const override { return mouseBlocked; }
    void SetMouseBlocked(bool value) override { mouseBlocked = value; }
    void SetCursorIcon(uint32_t index) override { cursorIcon = index; }
    uint32_t GetCursorIcon() const override { return cursorIcon; }
    // With wheel 1.5 and the mouse blocked this gives 0 and HasWheelMoved gives false; unblocked
    // it gives 1.5 and true.
    float GetWheelDelta() const override { return mouseBlocked ? 0.0f : wheel; }
    bool HasWheelMoved() const override { return !mouseBlocked && wheel != 0.0f; }
    float GetAxisValue(uint32_t action) const override
    {
        const auto found = axes.find(action);
        // An action with no entry reads as 0.
        return found != axes.end() ? found->second : 0.0f;
    }

    std::set<uint32_t> pressed;
    std::set<uint32_t> released;
    std::set<uint32_t> held;
    CursorPosition cursor{0.0f, 0.0f};
    bool mouseMoved = false;
    bool mouseBlocked = false;
    uint32_t cursorIcon = 0;
    float wheel = 0.0f;
    std::map<uint32_t, float> axes;

private:
    // The mouse-button actions answer nothing while the mouse is blocked.
    bool blocked(uint32_t action) const
    {
        return mouseBlocked && (action == InputAction::MouseLeft || action == InputAction::MouseRight ||
                                action == InputAction::MouseMiddle);
    }
};
