#pragma once

#include "Core/SharedPtr.h"
#include "Core/Signal.h"
#include "Core/String.h"
#include "Window/WindowListener.h"
#include "platform/window/NativeWindow.h"

#include <cstdint>

// The application's one top-level window. It hands every message that reaches
// it to its listeners in connection order; what no listener handles gets the
// window system's default processing.
class AppWindow
{
public:
    // Creates the window: windowed, visible, at the screen's top-left corner,
    // with a client area of exactly width x height. When the window cannot be
    // made the handle stays null and every later call does nothing.
    AppWindow(const String& title, int32_t width, int32_t height, uint16_t iconId);
    ~AppWindow();

    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    // Stores the size and applies it: full screen at the screen's corner, or a
    // windowed client area of that size where the window stands now.
    void SetMode(int32_t width, int32_t height, bool fullScreen);
    // The windowed style with the stored size at the screen's top-left corner.
    void RestoreWindowed();
    void SetTitle(const char* text);
    void Show(bool flag);

    Platform::NativeWindow* GetHandle() const { return m_handle; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }

    // The window keeps only a weak reference: the caller keeps the listener
    // alive and removes it before releasing it.
    void AddListener(const SharedPtr<WindowListener>& listener);
    void RemoveListener(const SharedPtr<WindowListener>& listener);

    // Hands a message to the listeners, as the window procedure does.
    void Dispatch(WindowMessage& message);

private:
    static intptr_t WindowProc(Platform::NativeWindow* handle, uint32_t message, uint32_t wParam,
                               uint32_t lParam);

    int32_t m_width;
    int32_t m_height;
    bool m_shown = false;
    String m_title;
    Platform::NativeWindow* m_handle = nullptr;
    Signal<WindowListener> m_listeners;
    uint16_t m_iconId;
};
