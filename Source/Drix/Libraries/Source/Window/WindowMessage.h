#pragma once

#include <cstdint>

class AppWindow;

// One message of the application window, as its listeners receive it. A
// listener that acts on a message sets its handled flag; later listeners skip
// handled messages, and a handled message gets no default processing.
class WindowMessage
{
public:
    WindowMessage(AppWindow* window, uint32_t message, uint32_t wParam, uint32_t lParam)
        : m_window(window), m_message(message), m_wParam(wParam), m_lParam(lParam)
    {
    }

    AppWindow* GetWindow() const { return m_window; }
    uint32_t GetMessage() const { return m_message; }
    uint32_t GetWParam() const { return m_wParam; }
    uint32_t GetLParam() const { return m_lParam; }
    bool IsHandled() const { return m_handled != 0; }
    // There is no way to clear the flag once set.
    void SetHandled() { m_handled = 1; }

private:
    AppWindow* m_window;
    uint32_t m_message;
    uint32_t m_wParam;
    uint32_t m_lParam;
    uint8_t m_handled = 0;
};
