#pragma once

#include "game/app/input/CursorChoice.h"
#include "game/app/input/CursorImages.h"
#include "game/ui/input/InputController.h"

namespace Platform
{
class Cursor;
}

// The game's one input controller: the default bindings, the mouse pointer in
// window pixels, the block that hides mouse clicks while the pointer is over
// an overlay, and the nine cursors.
class AppInputController final : public InputController
{
public:
    // Mouse-button actions: left, middle and right click.
    static constexpr uint32_t kActionMouseLeft = InputAction::MouseLeft;
    static constexpr uint32_t kActionMouseMiddle = InputAction::MouseMiddle;
    static constexpr uint32_t kActionMouseRight = InputAction::MouseRight;

    AppInputController(uint32_t width, uint32_t height);
    ~AppInputController() override;

    // False for the three mouse-button actions while the mouse is blocked.
    bool IsActionPressed(uint32_t action) const override;
    bool IsActionReleased(uint32_t action) const override;
    bool IsActionHeld(uint32_t action) const override;
    SharedPtr<DeviceMapping> CreateBindingTable() override;

    void SetMouseBlocked(bool blocked) override { m_mouseBlocked = blocked; }
    bool IsMouseBlocked() const override { return m_mouseBlocked; }

    void SetWindowSize(uint32_t width, uint32_t height);
    uint32_t GetWindowWidth() const { return m_width; }
    uint32_t GetWindowHeight() const { return m_height; }

    // In window pixels; (0, 0) without a mouse.
    CursorPosition GetCursorPosition() const override;
    bool IsCursorInsideWindow() const override;
    bool HasMouseMoved() const override;
    // False while the mouse is blocked.
    bool HasWheelMoved() const override;
    // Wheel notches this frame.
    float GetWheelDelta() const override;
    // The analog value of the action's first bound axis; 0 when none.
    float GetActionValue(uint32_t action) const;
    float GetAxisValue(uint32_t action) const override { return GetActionValue(action); }

    void SetCursorIcon(uint32_t index) override { m_cursorIcon = index; }
    uint32_t GetCursorIcon() const override { return m_cursorIcon; }
    // Shows the selected cursor while the pointer is inside the window.
    void UpdateCursor();

protected:
    void OnUpdate(float dt) override;

private:
    bool IsBlockedMouseAction(uint32_t action) const;

    uint32_t m_width;
    uint32_t m_height;
    Platform::Cursor* m_cursors[kCursorCount] = {};
    uint32_t m_cursorIcon = 0;
    bool m_mouseBlocked = false;
};
