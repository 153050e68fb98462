#pragma once

#include <cstdint>

namespace Platform
{

class NativeWindow;

// One queued message. The quit message names no window.
struct Message
{
    NativeWindow* window = nullptr;
    uint32_t message = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
};

// Takes the next message: queued ones first, then those translated from
// pending SDL events (one event can give several messages, e.g. a key press
// and its character), and once nothing else is pending the quit message if
// one was posted. Returns false when there is nothing. Never waits.
bool PeekMessage(Message& message);

// Hands a message to its window's procedure and returns the result; a
// message for no window (quit) or a closed window gives 0.
intptr_t DispatchMessage(const Message& message);

// Calls the window's procedure at once.
intptr_t SendMessage(NativeWindow* window, uint32_t message, uint32_t wParam, uint32_t lParam);

// Appends a message to the queue.
void PostMessage(NativeWindow* window, uint32_t message, uint32_t wParam, uint32_t lParam);

// Asks for the quit message (wParam = exitCode) once the queue is empty.
void PostQuitMessage(int exitCode);

// What happens to a message no one handled: a close request closes the
// window, Alt+F4 sends a close request; everything else is ignored.
intptr_t DefaultWindowProc(NativeWindow* window, uint32_t message, uint32_t wParam, uint32_t lParam);

// Drops queued messages for a window that is going away.
void DropMessagesFor(const NativeWindow* window);

} // namespace Platform
