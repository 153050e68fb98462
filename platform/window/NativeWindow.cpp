#include "platform/window/NativeWindow.h"

#include "platform/os/ProcessCpuScope.h"

#include "platform/window/Display.h"
#include "platform/window/Letterbox.h"
#include "platform/window/MessagePump.h"
#include "platform/window/WindowMessages.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace Platform
{

namespace
{

struct IconImage
{
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
};

std::map<uint16_t, IconImage> g_icons;

// Every handle from Create to Destroy, in creation order.
std::vector<NativeWindow*> g_windows;

void ApplyIcon(SDL_Window* window, uint16_t iconId)
{
    const auto found = g_icons.find(iconId);
    if (found == g_icons.end())
        return;
    IconImage& image = found->second;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height,
                                                              32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

bool g_openGl = true;

SDL_Window* MakeSdlWindow(const char* title, int width, int height)
{
    // The render device puts an OpenGL context on this window; where no
    // OpenGL is available the window is still made, without it.
    const uint32_t flags = SDL_WINDOW_SHOWN;
    // Making a GL window starts the driver, which counts the processors it
    // may use to size its drawing threads: let it see all of the process's.
    Platform::ProcessCpuScope processCpus;
    SDL_Window* window = nullptr;
    if (g_openGl)
        window = SDL_CreateWindow(title, 0, 0, width, height, flags | SDL_WINDOW_OPENGL);
    if (window == nullptr)
        window = SDL_CreateWindow(title, 0, 0, width, height, flags);
    return window;
}

} // namespace

NativeWindow* NativeWindow::Create(const char* title, int width, int height, uint16_t iconId, WindowProc proc)
{
    // Closing the last window must reach the procedure as a close request,
    // not end the program behind its back.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The video system stays up once started: windows come and go (the
    // render device may remake its window), the event queue stays.
    if (!StartVideo())
        return nullptr;
    SDL_Window* sdlWindow = MakeSdlWindow(title != nullptr ? title : "", width, height);
    if (sdlWindow == nullptr)
    {
        std::fprintf(stderr, "window: cannot create a %dx%d window: %s\n", width, height, SDL_GetError());
        return nullptr;
    }
    ApplyIcon(sdlWindow, iconId);

    NativeWindow* window = new NativeWindow(proc);
    window->m_window = sdlWindow;
    window->m_sdlId = SDL_GetWindowID(sdlWindow);
    window->m_style = kStyleWindowed;
    window->m_width = width;
    window->m_height = height;
    g_windows.push_back(window);
    SendMessage(window, kMsgCreate, 0, 0);
    return window;
}

void NativeWindow::Destroy(NativeWindow* window)
{
    if (window == nullptr)
        return;
    window->Close();
    DropMessagesFor(window);
    g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), window), g_windows.end());
    delete window;
}

void NativeWindow::SetIconResource(uint16_t iconId, const uint32_t* pixels, int width, int height)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    IconImage& image = g_icons[iconId];
    image.pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
    image.width = width;
    image.height = height;
}

void NativeWindow::SetOpenGlWindows(bool enabled)
{
    g_openGl = enabled;
}

NativeWindow* NativeWindow::FromSdlId(uint32_t windowId)
{
    for (NativeWindow* window : g_windows)
    {
        if (window->IsOpen() && window->m_sdlId == windowId)
            return window;
    }
    return nullptr;
}

NativeWindow* NativeWindow::First()
{
    for (NativeWindow* window : g_windows)
    {
        if (window->IsOpen())
            return window;
    }
    return nullptr;
}

void NativeWindow::Close()
{
    if (m_window == nullptr)
        return;
    // The procedure sees the destroy message while the window still exists.
    SendMessage(this, kMsgDestroy, 0, 0);
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
    DropMessagesFor(this);
}

void NativeWindow::SetWindowed(int width, int height, int x, int y)
{
    if (m_window == nullptr)
        return;
    if (m_style == kStyleFullScreen)
        SDL_SetWindowFullscreen(m_window, 0);
    m_width = width;
    m_height = height;
    SDL_SetWindowSize(m_window, width, height);
    SDL_SetWindowPosition(m_window, x, y);
    SDL_ShowWindow(m_window);
    m_style = kStyleWindowed;
}

void NativeWindow::SetFullScreen(int width, int height)
{
    if (m_window == nullptr)
        return;
    // Switching the display's mode is slow, upsets other windows, and leaves
    // the display in that mode if the program dies; when the X server reports
    // an error SDL restores the mode from inside its error handler, which can
    // hang. The window covers the desktop instead and the picture is scaled.
    m_width = width;
    m_height = height;
    SDL_SetWindowSize(m_window, width, height);
    SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    m_style = kStyleFullScreen;
}

void NativeWindow::SetTitle(const char* title)
{
    if (m_window != nullptr)
        SDL_SetWindowTitle(m_window, title != nullptr ? title : "");
}

void NativeWindow::Show()
{
    if (m_window != nullptr)
        SDL_ShowWindow(m_window);
}

void NativeWindow::FlashUntilFocused()
{
    if (m_window != nullptr)
        SDL_FlashWindow(m_window, SDL_FLASH_UNTIL_FOCUSED);
}

void NativeWindow::RestoreAndRaise()
{
    if (m_window != nullptr)
    {
        SDL_RestoreWindow(m_window);
        SDL_RaiseWindow(m_window);
    }
}

Point NativeWindow::GetPosition() const
{
    Point position;
    if (m_window != nullptr)
        SDL_GetWindowPosition(m_window, &position.x, &position.y);
    return position;
}

Point NativeWindow::GetClientSize() const
{
    if (m_window == nullptr)
        return Point{};
    return Point{m_width, m_height};
}

Point NativeWindow::ScreenToClient(Point screen) const
{
    const Point origin = GetPosition();
    return WindowToClient({screen.x - origin.x, screen.y - origin.y});
}

Point NativeWindow::ClientToScreen(Point client) const
{
    const Point origin = GetPosition();
    const Point pixel = ClientToWindow(client);
    return {pixel.x + origin.x, pixel.y + origin.y};
}

namespace
{

// Where the client area's picture lies in the system window.
PictureRect PictureIn(SDL_Window* window, int width, int height)
{
    int areaWidth = width;
    int areaHeight = height;
    if (window != nullptr)
        SDL_GetWindowSize(window, &areaWidth, &areaHeight);
    return FitPicture(width, height, areaWidth, areaHeight);
}

} // namespace

Point NativeWindow::WindowToClient(Point pixel) const
{
    const PictureRect rect = PictureIn(m_window, m_width, m_height);
    if (rect.width == m_width && rect.height == m_height)
        return {pixel.x - rect.x, pixel.y - rect.y};
    if (rect.width <= 0 || rect.height <= 0)
        return pixel;
    const double x = std::floor(static_cast<double>(pixel.x - rect.x) * m_width / rect.width);
    const double y = std::floor(static_cast<double>(pixel.y - rect.y) * m_height / rect.height);
    return {static_cast<int>(x), static_cast<int>(y)};
}

Point NativeWindow::ClientToWindow(Point client) const
{
    const PictureRect rect = PictureIn(m_window, m_width, m_height);
    if (rect.width == m_width && rect.height == m_height)
        return {client.x + rect.x, client.y + rect.y};
    if (m_width <= 0 || m_height <= 0)
        return client;
    // The middle of the client pixel, so that the way back gives the same pixel.
    const double x = std::floor((client.x + 0.5) * rect.width / m_width);
    const double y = std::floor((client.y + 0.5) * rect.height / m_height);
    return {rect.x + static_cast<int>(x), rect.y + static_cast<int>(y)};
}

} // namespace Platform
