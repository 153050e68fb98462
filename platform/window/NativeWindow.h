#pragma once

#include <cstdint>

struct SDL_Window;

namespace Platform
{

class NativeWindow;

struct Point
{
    int x = 0;
    int y = 0;
};

// The window's message procedure: every message for the window, sent or
// dispatched from the queue, goes through it. Returns the message's result.
using WindowProc = intptr_t (*)(NativeWindow* window, uint32_t message, uint32_t wParam, uint32_t lParam);

// One top-level window. The handle (a NativeWindow pointer) stays valid from
// Create to Destroy; the system window inside it can be closed earlier (the
// default response to a close message), after which the calls below do nothing.
class NativeWindow
{
public:
    // Makes a visible window of the windowed style at the screen's top-left
    // corner whose client area is exactly width x height, titled `title`, with
    // the icon registered under `iconId` (if any). The procedure receives a
    // creation message before this returns. Returns null, with the reason on
    // standard error, when no window can be made.
    static NativeWindow* Create(const char* title, int width, int height, uint16_t iconId, WindowProc proc);

    // Closes the window if still open (its procedure receives the destroy
    // message) and frees the handle. Null is allowed.
    static void Destroy(NativeWindow* window);

    // Registers an icon image under a resource id for later windows:
    // width x height pixels, 0xAARRGGBB, rows top to bottom. The pixels are copied.
    static void SetIconResource(uint16_t iconId, const uint32_t* pixels, int width, int height);

    // Whether windows made from now on can carry an OpenGL context (on by
    // default). Tests of input and messages switch it off: they need no
    // drawing, and loading the GL driver for every window is slow.
    static void SetOpenGlWindows(bool enabled);

    // The open window with the given SDL window id, or null.
    static NativeWindow* FromSdlId(uint32_t windowId);

    // The first open window in creation order, or null: where input that
    // names no window goes.
    static NativeWindow* First();

    // Closes the system window: the procedure receives the destroy message,
    // then the window disappears and its queued messages are dropped.
    void Close();

    bool IsOpen() const { return m_window != nullptr; }

    // The windowed style with a client area of width x height whose top-left
    // corner is at (x, y) on the screen.
    void SetWindowed(int width, int height, int x, int y);

    // The full-screen style: the window covers the display in the desktop's
    // own mode (the display's mode is never switched), while the client area
    // the program sees stays width x height; the picture drawn at that size is
    // scaled to the display with its aspect ratio kept.
    void SetFullScreen(int width, int height);

    // kStyleWindowed or kStyleFullScreen.
    uint32_t GetStyle() const { return m_style; }

    void SetTitle(const char* title);
    void Show();
    // Restores a minimised window and brings it to the front with the focus.
    void RestoreAndRaise();
    // Flashes the window's caption and taskbar button until it has the focus.
    void FlashUntilFocused();

    // Screen position of the client area's top-left corner, and its size as
    // the program sees it (the back buffer's size, also in full screen).
    Point GetPosition() const;
    Point GetClientSize() const;

    // Between screen pixels and client coordinates; in full screen the
    // client area is scaled to where its picture is shown.
    Point ScreenToClient(Point screen) const;
    Point ClientToScreen(Point client) const;

    // Between pixels of the system window (as its input events give them)
    // and client coordinates. A pixel on a bar beside the picture gives a
    // point outside the client area.
    Point WindowToClient(Point pixel) const;
    Point ClientToWindow(Point client) const;

    WindowProc GetProc() const { return m_proc; }
    SDL_Window* GetSdlWindow() const { return m_window; }
    uint32_t GetSdlId() const { return m_sdlId; }

private:
    NativeWindow(WindowProc proc) : m_proc(proc) {}
    ~NativeWindow() = default;

    WindowProc m_proc;
    SDL_Window* m_window = nullptr;
    uint32_t m_sdlId = 0;
    uint32_t m_style = 0;
    // The client area's size as the program sees it.
    int m_width = 0;
    int m_height = 0;
};

} // namespace Platform
