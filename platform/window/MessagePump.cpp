/*
 * Turns SDL events into window messages on one queue, which PeekMessage hands out one at a time,
 * then a posted quit, then an end to the input script's frame. System events are read first and
 * scripted ones only after them, through the same translation. Key translation updates InputState
 * as it goes, so the Alt, Control and previous-state bits of a message reflect the keys held at
 * that event, the event's own key included. SendMessage and DispatchMessage call a window's
 * procedure directly, and DropMessagesFor removes a window's queued messages.
 */
#include "platform/window/MessagePump.h"

#include "platform/window/InputScript.h"
#include "platform/window/InputState.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/ScancodeTable.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowMessages.h"

#include <SDL.h>

#include <algorithm>
#include <deque>

namespace Platform
{

namespace
{

// Messages wait here in arrival order; Queue never adds one without a window.
std::deque<Message> g_queue;
// A posted quit is handed out once, and only after the queue is empty; a second post before then
// replaces the exit code.
bool g_quitPosted = false;
int g_quitCode = 0;

// The key each physical key went down as, so that its release reports the
// same key even if Num Lock changed in between.
KeyCode g_pressedKey[SDL_NUM_SCANCODES] = {};

// Mouse buttons held, as message flags.
uint32_t g_mouseButtons = 0;

bool KeyHeld(int virtualKey)
{
    return (AsyncKeyState(virtualKey) & 0x8000u) != 0;
}

// Input that names no window of ours goes to the first one.
NativeWindow* TargetOf(uint32_t windowId)
{
    NativeWindow* window = NativeWindow::FromSdlId(windowId);
    return window != nullptr ? window : NativeWindow::First();
}

uint32_t MouseFlags()
{
    uint32_t flags = g_mouseButtons;
    if (KeyHeld(kKeyShift))
        flags |= kMouseFlagShift;
    if (KeyHeld(kKeyControl))
        flags |= kMouseFlagControl;
    return flags;
}

void Queue(NativeWindow* window, uint32_t message, uint32_t wParam, uint32_t lParam)
{
    if (window != nullptr)
        g_queue.push_back({window, message, wParam, lParam});
}

// Characters are sent as system characters while Alt is held without Control
// (Control+Alt is AltGr, which types ordinary characters).
uint32_t CharacterMessage()
{
    return KeyHeld(kKeyAlt) && !KeyHeld(kKeyControl) ? kMsgSysChar : kMsgChar;
}

void TranslateWindowEvent(const SDL_WindowEvent& event)
{
    NativeWindow* window = NativeWindow::FromSdlId(event.windowID);
    if (window == nullptr)
        return;
    const bool minimised = (SDL_GetWindowFlags(window->GetSdlWindow()) & SDL_WINDOW_MINIMIZED) != 0;
    // The minimised state rides in the high word of the activation word, e.g. focus gained while
    // minimised gives kActivateActive | 0x10000.
    const uint32_t minimisedWord = minimised ? 1u << 16 : 0u;
    switch (event.event)
    {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Queue(window, kMsgActivate, kActivateActive | minimisedWord, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Queue(window, kMsgActivate, kActivateInactive | minimisedWord, 0);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Queue(window, kMsgClose, 0, 0);
        break;
    default:
        break;
    }
}

void TranslateKeyEvent(const SDL_KeyboardEvent& event)
{
    const int scancode = event.keysym.scancode;
    // The scancode indexes g_pressedKey, so anything outside its range is ignored.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return;
    const bool down = event.type == SDL_KEYDOWN;

    const bool numLock = (event.keysym.mod & KMOD_NUM) != 0;
    KeyCode code;
    bool wasDown = true;
    if (down)
    {
        code = TranslateScancode(scancode, numLock);
        // A key with no translation sends no message and changes no state.
        if (code.virtualKey == 0)
            return;
        const KeyCode previous = g_pressedKey[scancode];
        // The previous-state bit is set when this key is already recorded as down or when SDL
        // marks the event as a repeat.
        wasDown = previous.virtualKey != 0 || event.repeat != 0;
        // When Num Lock changed while the key was held, it now translates to another virtual key;
        // the old one is released so it does not stay down.
        if (previous.virtualKey != 0 && previous.virtualKey != code.virtualKey)
            TrackKey(previous.virtualKey, false);
        g_pressedKey[scancode] = code;
        // A key counts as held from its own press on, so Alt's press is a system key.
        TrackKey(code.virtualKey, true);
    }
    else
    {
        code = g_pressedKey[scancode];
        // A release whose press was never seen falls back to the current translation.
        if (code.virtualKey == 0)
            code = TranslateScancode(scancode, numLock);
    }
    const int virtualKey = code.virtualKey;
    const bool extended = code.extended;
    if (virtualKey == 0)
        return;

    // Alt's own release still counts as Alt held: it ends as a system key.
    const bool altHeld = KeyHeld(kKeyAlt);
    const bool controlHeld = KeyHeld(kKeyControl);
    if (!down)
    {
        // Clearing the record lets the next press of this physical key report it as not previously
        // down.
        g_pressedKey[scancode] = KeyCode{};
        TrackKey(virtualKey, false);
    }

    // F10 is a system key even without Alt; Control+Alt is not, since that is AltGr.
    const bool system = (altHeld && !controlHeld) || virtualKey == kKeyF10;
    // The low word is a repeat count of 1. For Alt+F4 the press has Alt held and Control not, so
    // it goes out as kMsgSysKeyDown with the Alt context bit, which DefaultWindowProc turns into a
    // close.
    uint32_t lParam = 1;
    if (extended)
        lParam |= kKeyExtendedBit;
    if (altHeld)
        lParam |= kKeyAltContextBit;
    if (wasDown)
        lParam |= kKeyPreviousStateBit;
    if (!down)
        lParam |= kKeyTransitionBit;

    uint32_t message = 0;
    if (down)
        message = system ? kMsgSysKeyDown : kMsgKeyDown;
    else
        message = system ? kMsgSysKeyUp : kMsgKeyUp;
    NativeWindow* window = TargetOf(event.windowID);
    Queue(window, message, static_cast<uint32_t>(MessageKeyOf(virtualKey)), lParam);

    // Keys that type control characters; the text events carry only printable ones.
    if (down && !controlHeld)
    {
        switch (virtualKey)
        {
        case kKeyBackspace:
        case kKeyTab:
        case kKeyEnter:
        case kKeyEscape:
            // wParam here is the virtual key code itself, sent with the key's own lParam.
            Queue(window, CharacterMessage(), static_cast<uint32_t>(virtualKey), lParam);
            break;
        default:
            break;
        }
    }
}

// Decodes UTF-8 text into UTF-16 units, one character message per unit;
// malformed bytes are skipped.
void TranslateTextEvent(const SDL_TextInputEvent& event)
{
    NativeWindow* window = TargetOf(event.windowID);
    const uint32_t message = CharacterMessage();
    const auto* text = reinterpret_cast<const unsigned char*>(event.text);
    size_t length = 0;
    // The scan stops at the end of the buffer even if no terminator is found.
    while (length < sizeof(event.text) && text[length] != 0)
        ++length;
    size_t i = 0;
    while (i < length)
    {
        const unsigned char lead = text[i];
        uint32_t codePoint = 0;
        size_t count = 0;
        if (lead < 0x80)
        {
            codePoint = lead;
            count = 1;
        }
        else if ((lead & 0xE0) == 0xC0)
        {
            codePoint = lead & 0x1Fu;
            count = 2;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            codePoint = lead & 0x0Fu;
            count = 3;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            codePoint = lead & 0x07u;
            count = 4;
        }
        else
        {
            // A stray continuation byte or an invalid lead byte is skipped alone.
            ++i;
            continue;
        }
        bool valid = i + count <= length;
        for (size_t k = 1; valid && k < count; ++k)
        {
            if ((text[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                codePoint = (codePoint << 6) | (text[i + k] & 0x3Fu);
        }
        // Indexed by byte count, these reject overlong forms: C0 80 decodes to 0, below 0x80, so
        // only C0 is skipped and 80 is then skipped as a stray byte.
        constexpr uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || codePoint < kMinimum[count] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        {
            ++i;
            continue;
        }
        i += count;
        // Code points above the basic plane go out as a surrogate pair: U+1F600 gives offset
        // 0xF600, so 0xD83D then 0xDE00.
        if (codePoint >= 0x10000)
        {
            const uint32_t offset = codePoint - 0x10000;
            Queue(window, message, 0xD800u | (offset >> 10), 1);
            Queue(window, message, 0xDC00u | (offset & 0x3FFu), 1);
        }
        else
        {
            Queue(window, message, codePoint, 1);
        }
    }
}

uint32_t ButtonFlag(uint8_t button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return kMouseFlagLeft;
    case SDL_BUTTON_RIGHT:
        return kMouseFlagRight;
    case SDL_BUTTON_MIDDLE:
        return kMouseFlagMiddle;
    default:
        return 0;
    }
}

void TranslateMouseButton(const SDL_MouseButtonEvent& event)
{
    const uint32_t flag = ButtonFlag(event.button);
    if (flag == 0)
        return;
    NativeWindow* window = TargetOf(event.windowID);
    if (window == nullptr)
        return;
    // The cursor is tracked in screen coordinates, while the message carries client coordinates.
    const Point client = window->WindowToClient({event.x, event.y});
    TrackCursor(window->ClientToScreen(client));
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Flags change before the message is built, so a press message includes its own button and a
    // release message leaves it out.
    if (down)
        g_mouseButtons |= flag;
    else
        g_mouseButtons &= ~flag;

    uint32_t message = 0;
    if (flag == kMouseFlagLeft)
        message = down ? kMsgLeftButtonDown : kMsgLeftButtonUp;
    else if (flag == kMouseFlagRight)
        message = down ? kMsgRightButtonDown : kMsgRightButtonUp;
    else
        message = down ? kMsgMiddleButtonDown : kMsgMiddleButtonUp;
    // Every press is a plain press: the window has no double clicks.
    Queue(window, message, MouseFlags(), PackPoint(client.x, client.y));
}

void TranslateMouseMotion(const SDL_MouseMotionEvent& event)
{
    NativeWindow* window = TargetOf(event.windowID);
    if (window == nullptr)
        return;
    const Point client = window->WindowToClient({event.x, event.y});
    TrackCursor(window->ClientToScreen(client));
    Queue(window, kMsgMouseMove, MouseFlags(), PackPoint(client.x, client.y));
}

void TranslateMouseWheel(const SDL_MouseWheelEvent& event)
{
    // Flipped wheels report reversed, so the sign is turned back.
    int notches = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
    if (notches == 0)
        return;
    // The delta travels in 16 bits.
    notches = std::clamp(notches, -273, 273);
    NativeWindow* window = TargetOf(event.windowID);
    const int delta = notches * kWheelDelta;
    const Point cursor = GetCursorPos();
    // The signed delta goes into the high word and the button and modifier flags into the low
    // word; unlike button messages, the position is the tracked screen cursor.
    Queue(window, kMsgMouseWheel, (static_cast<uint32_t>(delta) << 16) | MouseFlags(),
          PackPoint(cursor.x, cursor.y));
}

void TranslateQuit()
{
    // The system asks the program to end: every window gets a close request.
    NativeWindow* first = NativeWindow::First();
    // With no window open, the quit is posted directly rather than queued.
    if (first == nullptr)
    {
        PostQuitMessage(0);
        return;
    }
    // The close request is queued for the first window only.
    Queue(first, kMsgClose, 0, 0);
}

void Translate(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKeyEvent(event.key);
        break;
    case SDL_TEXTINPUT:
        TranslateTextEvent(event.text);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateMouseButton(event.button);
        break;
    case SDL_MOUSEMOTION:
        TranslateMouseMotion(event.motion);
        break;
    case SDL_MOUSEWHEEL:
        TranslateMouseWheel(event.wheel);
        break;
    case SDL_QUIT:
        TranslateQuit();
        break;
    default:
        break;
    }
}

} // namespace

bool PeekMessage(Message& message)
{
    // One event may queue no message, for instance an unmapped key, so events are translated until
    // at least one message waits or none are left; nothing is read before SDL's event system has
    // started.
    while (g_queue.empty() && SDL_WasInit(SDL_INIT_EVENTS) != 0)
    {
        SDL_Event event;
        // A test's scripted input comes after the system's, translated alike.
        if (SDL_PollEvent(&event) == 0 && !NextScriptedEvent(event))
            break;
        Translate(event);
    }
    if (!g_queue.empty())
    {
        message = g_queue.front();
        g_queue.pop_front();
        return true;
    }
    if (g_quitPosted)
    {
        g_quitPosted = false;
        message = {nullptr, kMsgQuit, static_cast<uint32_t>(g_quitCode), 0};
        return true;
    }
    // Returning false ends the frame, so the next call may step the script by one more frame.
    EndInputScriptFrame();
    return false;
}

intptr_t DispatchMessage(const Message& message)
{
    return SendMessage(message.window, message.message, message.wParam, message.lParam);
}

intptr_t SendMessage(NativeWindow* window, uint32_t message, uint32_t wParam, uint32_t lParam)
{
    // A closed window receives nothing more: its destroy message was its last.
    if (window == nullptr || !window->IsOpen() || window->GetProc() == nullptr)
        return 0;
    return window->GetProc()(window, message, wParam, lParam);
}

void PostMessage(NativeWindow* window, uint32_t message, uint32_t wParam, uint32_t lParam)
{
    Queue(window, message, wParam, lParam);
}

void PostQuitMessage(int exitCode)
{
    g_quitPosted = true;
    g_quitCode = exitCode;
}

intptr_t DefaultWindowProc(NativeWindow* window, uint32_t message, uint32_t wParam, uint32_t lParam)
{
    if (window == nullptr)
        return 0;
    switch (message)
    {
    case kMsgClose:
        window->Close();
        return 0;
    case kMsgSysKeyDown:
        // Alt+F4 closes at once through a direct send rather than by queuing a close.
        if (wParam == static_cast<uint32_t>(kKeyF4) && (lParam & kKeyAltContextBit) != 0)
            SendMessage(window, kMsgClose, 0, 0);
        return 0;
    default:
        return 0;
    }
}

void DropMessagesFor(const NativeWindow* window)
{
    // The remaining messages keep their order, so nothing queued can reach a window after it is
    // gone.
    g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(),
                                 [window](const Message& message) { return message.window == window; }),
                  g_queue.end());
}

} // namespace Platform
