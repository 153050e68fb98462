/*
 * Implements the game's input controller on top of the global input manager's mouse and the device
 * bindings. It keeps the window size, which it uses to turn mouse axes into pixels and to test
 * whether the pointer is inside the window. A block flag hides the mouse-button actions and wheel
 * movement. One platform cursor is created per cursor index in the constructor and destroyed in
 * the destructor, and OnUpdate shows the selected cursor each update.
 */
#include "game/app/input/AppInputController.h"

#include "game/app/input/DefaultKeyBindings.h"

#include "Core/OwnerPtr.h"
#include "Input/DeviceMapping.h"
#include "Input/InputManager.h"
#include "Input/MouseDevice.h"
#include "Input/PointerAxis.h"
#include "platform/window/Cursor.h"

#include <cmath>

namespace
{

// The smallest change of a mouse axis that counts as movement (100 x 2^-23).
constexpr double kMovementThreshold = 1.1920928955078125e-05;

// Returns null when there is no input manager, no mouse or no such axis; callers treat null as no
// movement or a zero value.
const PointerAxis* MouseAxis(uint32_t axis)
{
    const InputManager* manager = InputManager::Get();
    const MouseDevice* mouse = manager != nullptr ? manager->GetMouse() : nullptr;
    return mouse != nullptr ? mouse->GetPointerAxis(axis) : nullptr;
}

bool AxisMoved(uint32_t axis)
{
    const PointerAxis* pointer = MouseAxis(axis);
    // The absolute delta is compared, so movement in either direction counts; a delta at or below
    // the threshold does not.
    return pointer != nullptr && std::fabs(static_cast<double>(pointer->Delta())) > kMovementThreshold;
}

} // namespace

AppInputController::AppInputController(uint32_t width, uint32_t height) : m_width(width), m_height(height)
{
    // A single image buffer, about 4 KB of pixels, is reused: each MakeCursorImage call overwrites
    // it before the matching CreateCursor.
    const OwnerPtr<CursorImage> image = MakeOwned<CursorImage>();
    for (uint32_t i = 0; i < kCursorCount; ++i)
    {
        MakeCursorImage(i, *image);
        // The hot spot comes from the image, which MakeCursorImage always sets to (0, 0), the
        // arrow's tip.
        m_cursors[i] = Platform::CreateCursor(image->pixels, kCursorSize, kCursorSize,
                                              static_cast<int>(image->hotX), static_cast<int>(image->hotY));
    }
}

AppInputController::~AppInputController()
{
    for (Platform::Cursor*& cursor : m_cursors)
    {
        // Each slot is set back to null after its cursor is destroyed.
        Platform::DestroyCursor(cursor);
        cursor = nullptr;
    }
}

bool AppInputController::IsBlockedMouseAction(uint32_t action) const
{
    // Every action from kActionMouseLeft to kActionMouseRight is treated as a mouse button, so the
    // three constants must stay consecutive.
    return m_mouseBlocked && action >= kActionMouseLeft && action <= kActionMouseRight;
}

bool AppInputController::IsActionPressed(uint32_t action) const
{
    // The block is checked first, so no device is queried for a blocked mouse action.
    return !IsBlockedMouseAction(action) && PressedOnAnyDevice(action);
}

bool AppInputController::IsActionReleased(uint32_t action) const
{
    return !IsBlockedMouseAction(action) && ReleasedOnAnyDevice(action);
}

bool AppInputController::IsActionHeld(uint32_t action) const
{
    return !IsBlockedMouseAction(action) && HeldOnAnyDevice(action);
}

SharedPtr<DeviceMapping> AppInputController::CreateBindingTable()
{
    // Each call creates a new mapping and fills it with the default bindings.
    SharedPtr<DeviceMapping> mapping = DeviceMapping::Create();
    InstallDefaultKeyBindings(*mapping);
    return mapping;
}

void AppInputController::SetWindowSize(uint32_t width, uint32_t height)
{
    // This must be called when the window is resized, or pointer positions and the inside-window
    // test will use the old size.
    m_width = width;
    m_height = height;
}

CursorPosition AppInputController::GetCursorPosition() const
{
    const PointerAxis* x = MouseAxis(MouseDevice::kHorizontalAxis);
    const PointerAxis* y = MouseAxis(MouseDevice::kVerticalAxis);
    // Both axes must exist; if either is missing, the position is (0, 0).
    if (x == nullptr || y == nullptr)
        return {0.0f, 0.0f};
    return CursorPositionFromAxes(x->Value(), y->Value(), m_width, m_height);
}

bool AppInputController::IsCursorInsideWindow() const
{
    return ::IsCursorInsideWindow(GetCursorPosition(), m_width, m_height);
}

bool AppInputController::HasMouseMoved() const
{
    // Unlike HasWheelMoved, this ignores the mouse block.
    return AxisMoved(MouseDevice::kHorizontalAxis) || AxisMoved(MouseDevice::kVerticalAxis);
}

bool AppInputController::HasWheelMoved() const
{
    return !m_mouseBlocked && AxisMoved(MouseDevice::kWheelAxis);
}

float AppInputController::GetWheelDelta() const
{
    const PointerAxis* wheel = MouseAxis(MouseDevice::kWheelAxis);
    // Unlike HasWheelMoved, this does not check the block.
    return wheel != nullptr ? wheel->Delta() : 0.0f;
}

float AppInputController::GetActionValue(uint32_t action) const
{
    // Bindings are scanned in order. Within each mapping, an axis reader is tried before a pointer
    // reader, and the first reader found supplies the value.
    for (const DeviceBinding& entry : GetDeviceBindings())
    {
        if (const AxisReader* reader = entry.mapping->GetAxisReader(action))
            return reader->Value();
        if (const PointerReader* reader = entry.mapping->GetPointerReader(action))
            return reader->Value();
    }
    return 0.0f;
}

void AppInputController::UpdateCursor()
{
    // SetCursorIcon stores any index, so an index past the last cursor is ignored here.
    if (m_cursorIcon < kCursorCount && IsCursorInsideWindow())
        Platform::SetCursor(m_cursors[m_cursorIcon]);
}

void AppInputController::OnUpdate(float)
{
    // The frame time is not used; each update only refreshes the cursor.
    UpdateCursor();
}
