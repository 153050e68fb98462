#include "Window/AppWindow.h"

#include "Core/Vector.h"
#include "platform/window/MessagePump.h"

#include <functional>

namespace
{

struct WindowEntry
{
    Platform::NativeWindow* handle;
    AppWindow* window;
};

// Every live window in creation order; the procedure finds a handle's window here.
Vector<WindowEntry>& WindowList()
{
    static Vector<WindowEntry> list;
    return list;
}

AppWindow* FindWindow(Platform::NativeWindow* handle)
{
    for (const WindowEntry& entry : WindowList())
    {
        if (entry.handle == handle)
            return entry.window;
    }
    return nullptr;
}

} // namespace

AppWindow::AppWindow(const String& title, int32_t width, int32_t height, uint16_t iconId)
    : m_width(width), m_height(height), m_title(title), m_iconId(iconId)
{
    // Messages sent while the window is being made (creation) find no entry
    // and get the default processing only.
    m_handle = Platform::NativeWindow::Create(m_title.CStr(), width, height, iconId, &AppWindow::WindowProc);
    if (m_handle != nullptr)
        WindowList().PushBack({m_handle, this});
}

AppWindow::~AppWindow()
{
    // The destroy message still reaches the listeners: the entry goes afterwards.
    Platform::NativeWindow::Destroy(m_handle);
    Vector<WindowEntry>& list = WindowList();
    for (size_t i = 0; i < list.Size(); ++i)
    {
        if (list[i].handle == m_handle && m_handle != nullptr)
        {
            list.EraseAt(i);
            break;
        }
    }
    m_handle = nullptr;
}

void AppWindow::SetMode(int32_t width, int32_t height, bool fullScreen)
{
    m_width = width;
    m_height = height;
    if (m_handle == nullptr)
        return;
    if (fullScreen)
    {
        m_handle->SetFullScreen(width, height);
        return;
    }
    const Platform::Point corner = m_handle->GetPosition();
    m_handle->SetWindowed(width, height, corner.x, corner.y);
}

void AppWindow::RestoreWindowed()
{
    if (m_handle != nullptr)
        m_handle->SetWindowed(m_width, m_height, 0, 0);
}

void AppWindow::SetTitle(const char* text)
{
    if (m_handle != nullptr)
        m_handle->SetTitle(text);
}

void AppWindow::Show(bool flag)
{
    m_shown = flag;
    if (m_handle != nullptr)
        m_handle->Show();
}

void AppWindow::AddListener(const SharedPtr<WindowListener>& listener)
{
    m_listeners.Connect(listener);
}

void AppWindow::RemoveListener(const SharedPtr<WindowListener>& listener)
{
    m_listeners.Disconnect(listener);
}

void AppWindow::Dispatch(WindowMessage& message)
{
    // The signal hands its arguments on as const references; the wrapper lets
    // listeners set the message's handled flag.
    m_listeners.Emit(&WindowListener::OnMessage, std::ref(message));
}

intptr_t AppWindow::WindowProc(Platform::NativeWindow* handle, uint32_t message, uint32_t wParam,
                               uint32_t lParam)
{
    if (AppWindow* window = FindWindow(handle))
    {
        WindowMessage record(window, message, wParam, lParam);
        window->Dispatch(record);
        if (record.IsHandled())
            return 0;
    }
    return Platform::DefaultWindowProc(handle, message, wParam, lParam);
}
