/*
 * Turns the window's mouse button and wheel messages, plus the cursor position read at each poll,
 * into three buttons and three pointer axes. The window listener runs FilterMessage, which copies
 * matching messages into a queue shared by the whole process and marks them handled. Poll turns
 * that queue into button states and wheel movement, then PollPosition samples the cursor. The
 * destructor clears the shared queue.
 */
#include "Input/MouseDevice.h"

#include "Core/Vector.h"
#include "Window/AppWindow.h"
#include "Window/WindowListener.h"
#include "platform/window/InputState.h"
#include "platform/window/WindowMessages.h"

#include <algorithm>

namespace
{

// One mouse in the process, so one queue.
Vector<WindowMessage>& MouseQueue()
{
    static Vector<WindowMessage> queue;
    return queue;
}

void FilterMessage(WindowMessage& message)
{
    if (message.IsHandled())
        return;
    const uint32_t number = message.GetMessage();
    // Any message numbered between left button down and wheel is queued; a number in that span
    // that Poll does not recognise falls to its default case but is still removed.
    if (number < Platform::kMsgLeftButtonDown || number > Platform::kMsgMouseWheel)
        return;
    // Double-click messages are neither queued nor marked handled.
    if (number == Platform::kMsgLeftButtonDoubleClick || number == Platform::kMsgRightButtonDoubleClick ||
        number == Platform::kMsgMiddleButtonDoubleClick)
        return;
    MouseQueue().PushBack(message);
    message.SetHandled();
}

// A client coordinate as -1 at the near edge to +1 at the far edge, clamped.
// A client area without extent (a minimised window) keeps the current value.
float Normalise(int coordinate, int extent, float current)
{
    if (extent <= 0)
        return current;
    // For example, with an extent of 800, coordinates 0, 400 and 800 give -1, 0 and +1; a cursor
    // outside the client area is clamped.
    const float value = static_cast<float>(coordinate) / static_cast<float>(extent) * 2.0f - 1.0f;
    return std::clamp(value, -1.0f, 1.0f);
}

} // namespace

MouseDevice::MouseDevice(AppWindow* window)
    : m_window(window), m_listener(FunctionWindowListener::Make(&FilterMessage))
{
    // Registers FilterMessage so that the window's messages reach the queue; with no window the
    // buttons never change and PollPosition returns early.
    if (m_window != nullptr)
        m_window->AddListener(m_listener);
    AddButton(kLeftButton, new InputButton());
    AddButton(kMiddleButton, new InputButton());
    AddButton(kRightButton, new InputButton());
    AddPointerAxis(kHorizontalAxis, new PointerAxis());
    AddPointerAxis(kVerticalAxis, new PointerAxis());
    AddPointerAxis(kWheelAxis, new PointerAxis());
}

MouseDevice::~MouseDevice()
{
    if (m_window != nullptr)
        m_window->RemoveListener(m_listener);
    m_listener.Release();
    // The queue outlives the device: a later mouse must not see this one's input.
    DiscardMessages();
}

void MouseDevice::Poll()
{
    PointerAxis* wheel = GetPointerAxis(kWheelAxis);
    // Cleared first so that a poll without wheel messages reports no wheel movement.
    wheel->SetDelta(0.0f);
    // A second change of the same button waits for the next poll with
    // everything after it, so a click whose press and release arrive
    // together is pressed in one frame and released in the next.
    Vector<WindowMessage>& queue = MouseQueue();
    // Indexed by button id (0 to 2): whether that button has already changed state in this poll.
    bool changed[3] = {false, false, false};
    size_t taken = 0;
    for (; taken < queue.Size(); ++taken)
    {
        const WindowMessage& message = queue[taken];
        int32_t button = -1;
        bool up = false;
        switch (message.GetMessage())
        {
        case Platform::kMsgLeftButtonDown:
        case Platform::kMsgLeftButtonUp:
            button = kLeftButton;
            up = message.GetMessage() == Platform::kMsgLeftButtonUp;
            break;
        case Platform::kMsgRightButtonDown:
        case Platform::kMsgRightButtonUp:
            button = kRightButton;
            up = message.GetMessage() == Platform::kMsgRightButtonUp;
            break;
        case Platform::kMsgMiddleButtonDown:
        case Platform::kMsgMiddleButtonUp:
            button = kMiddleButton;
            up = message.GetMessage() == Platform::kMsgMiddleButtonUp;
            break;
        case Platform::kMsgMouseWheel:
        {
            // Several notches in one frame all add to the value; the delta is the last one's.
            const float notches =
                static_cast<float>(Platform::WheelDeltaOf(message.GetWParam())) / Platform::kWheelDelta;
            wheel->SetDelta(notches);
            wheel->SetValue(wheel->Value() + notches);
            break;
        }
        default:
            break;
        }
        if (button < 0)
            continue;
        InputButton* state = GetButton(static_cast<uint32_t>(button));
        // Example: a left down and a left up queued together; the down sets changed, the up would
        // change the button again, so the loop stops with taken at 1 and the up stays queued. A
        // down for a button already down changes nothing and does not stop the loop.
        if (changed[button] && state->IsUp() != up)
            break;
        changed[button] = changed[button] || state->IsUp() != up;
        state->SetUp(up);
    }
    PollPosition();
    // Only the consumed messages are erased, from the front, so the one that stopped the loop and
    // all after it, wheel messages included, are read at the next poll.
    for (; taken > 0; --taken)
        queue.EraseAt(0);
}

void MouseDevice::PollPosition()
{
    Platform::NativeWindow* handle = m_window != nullptr ? m_window->GetHandle() : nullptr;
    // Without a window handle the position axes keep their value and delta.
    if (handle == nullptr)
        return;
    const Platform::Point cursor = handle->ScreenToClient(Platform::GetCursorPos());
    const Platform::Point size = handle->GetClientSize();
    PointerAxis* horizontal = GetPointerAxis(kHorizontalAxis);
    PointerAxis* vertical = GetPointerAxis(kVerticalAxis);
    const float x = Normalise(cursor.x, size.x, horizontal->Value());
    const float y = Normalise(cursor.y, size.y, vertical->Value());
    if (!m_relative)
    {
        // The delta is taken from the old value before that value is overwritten.
        horizontal->SetDelta(x - horizontal->Value());
        horizontal->SetValue(x);
        vertical->SetDelta(y - vertical->Value());
        vertical->SetValue(y);
        return;
    }
    // The cursor was put at the centre at the previous poll, so the normalised position is the
    // offset from it; an odd client size rounds the centre down, so 200 of 401 reads about
    // -0.0025.
    horizontal->SetDelta(x);
    vertical->SetDelta(y);
    horizontal->SetValue(0.0f);
    vertical->SetValue(0.0f);
    CentreCursor(m_window);
}

void MouseDevice::DiscardMessages()
{
    MouseQueue().Clear();
}

Platform::Point MouseDevice::GetClientCentre(const AppWindow* window)
{
    if (window == nullptr || window->GetHandle() == nullptr)
        return {};
    const Platform::Point size = window->GetHandle()->GetClientSize();
    return {size.x / 2, size.y / 2};
}

Platform::Point MouseDevice::GetScreenCentre(const AppWindow* window)
{
    if (window == nullptr || window->GetHandle() == nullptr)
        return {};
    return window->GetHandle()->ClientToScreen(GetClientCentre(window));
}

void MouseDevice::CentreCursor(const AppWindow* window)
{
    if (window == nullptr || window->GetHandle() == nullptr)
        return;
    // SetCursorPos takes screen coordinates, hence the conversion through GetScreenCentre.
    const Platform::Point centre = GetScreenCentre(window);
    Platform::SetCursorPos(centre.x, centre.y);
}
