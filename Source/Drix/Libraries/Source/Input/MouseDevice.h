#pragma once

#include "Core/SharedPtr.h"
#include "Input/InputDevice.h"
#include "platform/window/NativeWindow.h"

class AppWindow;
class WindowListener;

// The mouse: buttons 0 left, 1 middle, 2 right, taken from the window's
// button messages; pointer axes 0 and 1 the cursor's position in the client
// area from -1 (left, top) to +1 (right, bottom); pointer axis 2 the wheel in
// notches.
class MouseDevice final : public InputDevice
{
public:
    static constexpr uint32_t kLeftButton = 0;
    static constexpr uint32_t kMiddleButton = 1;
    static constexpr uint32_t kRightButton = 2;
    static constexpr uint32_t kHorizontalAxis = 0;
    static constexpr uint32_t kVerticalAxis = 1;
    static constexpr uint32_t kWheelAxis = 2;

    explicit MouseDevice(AppWindow* window);
    ~MouseDevice() override;

    DeviceKind Kind() const override { return DeviceKind::Mouse; }
    uint32_t Id() const override { return 0; }
    void Poll() override;

    // In relative mode the position axes report the cursor's offset from the
    // client area's centre as their delta, stay at 0, and the cursor is put
    // back to the centre at every poll.
    void EnableRelativeMode() { m_relative = true; }
    void DisableRelativeMode() { m_relative = false; }

    // Forgets queued button and wheel messages (while input is disabled).
    void DiscardMessages();

    static Platform::Point GetClientCentre(const AppWindow* window);
    static Platform::Point GetScreenCentre(const AppWindow* window);
    static void CentreCursor(const AppWindow* window);

private:
    void PollPosition();

    AppWindow* m_window;
    SharedPtr<WindowListener> m_listener;
    bool m_relative = false;
};
