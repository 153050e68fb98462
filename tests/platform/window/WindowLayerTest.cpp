/*
 * Drives the SDL-backed window layer with synthetic SDL events on the offscreen video driver and
 * checks the messages its window procedure receives: key messages with their repeat, transition,
 * extended and Alt bits, characters as UTF-16 units, mouse buttons with held-button flags and
 * wheel deltas, activation, close and destroy. Events are pushed with SDL_PushEvent and turned
 * into messages by PeekMessage and DispatchMessage. RecordingProc stores each message in
 * g_received, and Pump hands them back. Further tests cover the async key state, the cursor
 * position, full screen letterboxing through FitPicture, and scripted input read from a file,
 * where each pump counts as one frame and a finder places named targets.
 */
#include "fakes/ScopedTempFolder.h"
#include "platform/window/InputScript.h"
#include "platform/window/InputState.h"
#include "platform/window/Letterbox.h"
#include "platform/window/MessagePump.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/ScancodeTable.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowMessages.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using namespace Platform;

// One call of the window procedure, compared field by field so a whole expected sequence can be
// checked with one EXPECT_EQ.
struct Recorded
{
    uint32_t message;
    uint32_t wParam;
    uint32_t lParam;

    bool operator==(const Recorded& other) const
    {
        return message == other.message && wParam == other.wParam && lParam == other.lParam;
    }
};

// gtest uses this to print a Recorded in hex when an expectation fails.
void PrintTo(const Recorded& r, std::ostream* os)
{
    *os << std::hex << "{0x" << r.message << ", 0x" << r.wParam << ", 0x" << r.lParam << "}";
}

// Filled by RecordingProc and emptied by Pump and the tests. It is shared by every window,
// including a second one made inside a test.
std::vector<Recorded> g_received;
// When false, RecordingProc answers kMsgClose itself with 0, and DefaultWindowProc never sees it.
bool g_passClose = true;

intptr_t RecordingProc(NativeWindow* window, uint32_t message, uint32_t wParam, uint32_t lParam)
{
    g_received.push_back({message, wParam, lParam});
    if (message == kMsgClose && !g_passClose)
        return 0;
    // The unhandled-close test relies on this default handling to destroy the window after a
    // close.
    return DefaultWindowProc(window, message, wParam, lParam);
}

class WindowLayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The last argument 0 keeps a driver already named in the environment; otherwise the
        // offscreen driver lets the tests run without a display.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        g_received.clear();
        g_passClose = true;
        // Windows are made without an OpenGL context.
        NativeWindow::SetOpenGlWindows(false);
        m_window = NativeWindow::Create("test", 320, 200, 0, RecordingProc);
        ASSERT_NE(m_window, nullptr);
        // Pumps and discards the creation messages, so each test sees only what it causes.
        Pump();
        g_received.clear();
    }

    void TearDown() override
    {
        NativeWindow::Destroy(m_window);
        Message ignored;
        // Drains the queue so nothing left over reaches the next test's window.
        while (PeekMessage(ignored))
        {
        }
    }

    // Dispatches everything pending and returns what the procedure saw,
    // leaving out mouse moves.
    std::vector<Recorded> Pump()
    {
        Message message;
        while (PeekMessage(message))
            DispatchMessage(message);
        std::vector<Recorded> seen;
        for (const Recorded& r : g_received)
        {
            // Mouse moves are dropped, so a test can push a Motion to place the cursor without
            // listing it among the expected messages.
            if (r.message != kMsgMouseMove)
                seen.push_back(r);
        }
        g_received.clear();
        return seen;
    }

    // Num Lock is on by default, so keypad keys are the digit keys unless a test passes KMOD_NONE;
    // repeat marks an auto-repeat press.
    void Key(SDL_Scancode scancode, bool down, uint16_t mod = KMOD_NUM, bool repeat = false)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        // Events carry the window's SDL id so the layer routes them to this window.
        event.key.windowID = m_window->GetSdlId();
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    void Text(const char* utf8)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = m_window->GetSdlId();
        // SDL_strlcpy truncates to the event's fixed text buffer and always ends the text with a
        // terminator.
        SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    void Button(uint8_t button, bool down, int x, int y, uint8_t clicks = 1)
    {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = m_window->GetSdlId();
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        // clicks is SDL's click count, and 2 marks a double click.
        event.button.clicks = clicks;
        event.button.x = x;
        event.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    void Motion(int x, int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = m_window->GetSdlId();
        event.motion.x = x;
        event.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    void Wheel(int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = m_window->GetSdlId();
        event.wheel.y = y;
        // The normal direction means SDL has not flipped the sign of y.
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    void WindowEvent(SDL_WindowEventID id)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = m_window->GetSdlId();
        event.window.event = id;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    NativeWindow* m_window = nullptr;
};

constexpr uint32_t kDown = 1;                          // repeat count 1, first press
constexpr uint32_t kRepeat = 1 | kKeyPreviousStateBit; // auto-repeat
// A release also has the transition bit, and all three keep a repeat count of 1.
constexpr uint32_t kUp = 1 | kKeyPreviousStateBit | kKeyTransitionBit;

TEST_F(WindowLayer, ClientAreaHasTheAskedSizeInBothModes)
{
    EXPECT_EQ(m_window->GetClientSize().x, 320);
    EXPECT_EQ(m_window->GetClientSize().y, 200);
    EXPECT_EQ(m_window->GetPosition().x, 0);
    EXPECT_EQ(m_window->GetPosition().y, 0);
    EXPECT_EQ(m_window->GetStyle(), kStyleWindowed);

    // Full screen keeps the client size the program asked for, and the position stays at the
    // origin.
    m_window->SetFullScreen(320, 200);
    EXPECT_EQ(m_window->GetStyle(), kStyleFullScreen);
    EXPECT_EQ(m_window->GetPosition().x, 0);

    m_window->SetWindowed(640, 480, 0, 0);
    EXPECT_EQ(m_window->GetStyle(), kStyleWindowed);
    EXPECT_EQ(m_window->GetClientSize().x, 640);
    EXPECT_EQ(m_window->GetClientSize().y, 480);
}

TEST_F(WindowLayer, CreationAndDestructionReachTheProcedure)
{
    // Create reports kMsgCreate to the procedure before it returns, and Destroy reports
    // kMsgDestroy, with nothing pumped in between.
    NativeWindow* second = NativeWindow::Create("second", 64, 64, 0, RecordingProc);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(g_received.front().message, kMsgCreate);
    g_received.clear();
    NativeWindow::Destroy(second);
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_EQ(g_received.front().message, kMsgDestroy);
}

TEST_F(WindowLayer, KeysBecomeKeyMessagesWithTheirBits)
{
    Key(SDL_SCANCODE_A, true);
    Key(SDL_SCANCODE_A, true, KMOD_NUM, true);
    Key(SDL_SCANCODE_A, false);
    Key(SDL_SCANCODE_RCTRL, true);
    Key(SDL_SCANCODE_RCTRL, false);
    Key(SDL_SCANCODE_LSHIFT, true);
    Key(SDL_SCANCODE_LSHIFT, false);
    Key(SDL_SCANCODE_LEFT, true);
    Key(SDL_SCANCODE_KP_4, true, KMOD_NONE); // keypad 4 without Num Lock is Left, not extended
    Key(SDL_SCANCODE_KP_4, false, KMOD_NUM); // released after Num Lock came on: still Left
    Key(SDL_SCANCODE_LEFT, false);
    // Right Control and the arrow key carry the extended bit, while left Shift and the keypad key
    // do not, and a repeat sets the previous-state bit.
    const std::vector<Recorded> expected = {
        {kMsgKeyDown, 'A', kDown},
        {kMsgKeyDown, 'A', kRepeat},
        {kMsgKeyUp, 'A', kUp},
        {kMsgKeyDown, kKeyControl, kDown | kKeyExtendedBit},
        {kMsgKeyUp, kKeyControl, kUp | kKeyExtendedBit},
        {kMsgKeyDown, kKeyShift, kDown},
        {kMsgKeyUp, kKeyShift, kUp},
        {kMsgKeyDown, kKeyLeft, kDown | kKeyExtendedBit},
        {kMsgKeyDown, kKeyLeft, kDown},
        {kMsgKeyUp, kKeyLeft, kUp},
        {kMsgKeyUp, kKeyLeft, kUp | kKeyExtendedBit},
    };
    EXPECT_EQ(Pump(), expected);
}

TEST_F(WindowLayer, EnterKeysTypeCarriageReturnsAndDifferInTheExtendedBit)
{
    Key(SDL_SCANCODE_RETURN, true);
    Key(SDL_SCANCODE_RETURN, false);
    Key(SDL_SCANCODE_KP_ENTER, true);
    Key(SDL_SCANCODE_KP_ENTER, false);
    Key(SDL_SCANCODE_BACKSPACE, true);
    Key(SDL_SCANCODE_BACKSPACE, false);
    // The character message carries the same bits as the key-down that produced it, so the keypad
    // Enter's 13 is told apart by its extended bit; Backspace types 8.
    const std::vector<Recorded> expected = {
        {kMsgKeyDown, kKeyEnter, kDown},
        {kMsgChar, 13, kDown},
        {kMsgKeyUp, kKeyEnter, kUp},
        {kMsgKeyDown, kKeyEnter, kDown | kKeyExtendedBit},
        {kMsgChar, 13, kDown | kKeyExtendedBit},
        {kMsgKeyUp, kKeyEnter, kUp | kKeyExtendedBit},
        {kMsgKeyDown, kKeyBackspace, kDown},
        {kMsgChar, 8, kDown},
        {kMsgKeyUp, kKeyBackspace, kUp},
    };
    EXPECT_EQ(Pump(), expected);
}

TEST_F(WindowLayer, AltAndF10GiveSystemKeysAndCharacters)
{
    Key(SDL_SCANCODE_LALT, true);
    Key(SDL_SCANCODE_RETURN, true);
    Key(SDL_SCANCODE_RETURN, false);
    Text("x");
    Key(SDL_SCANCODE_LALT, false);
    Key(SDL_SCANCODE_F10, true);
    Key(SDL_SCANCODE_F10, false);
    // Control with Alt is AltGr: ordinary keys and characters.
    Key(SDL_SCANCODE_LCTRL, true);
    Key(SDL_SCANCODE_RALT, true);
    Text("@");
    Key(SDL_SCANCODE_RALT, false);
    Key(SDL_SCANCODE_LCTRL, false);
    // While Alt is held, every key message carries the Alt context bit until Alt is released, and
    // text typed meanwhile comes as kMsgSysChar with a plain lParam of 1.
    const uint32_t alt = kKeyAltContextBit;
    // F10 alone gives system key messages without the Alt bit, while right Alt under Control keeps
    // the Alt and extended bits on ordinary key messages.
    const std::vector<Recorded> expected = {
        {kMsgSysKeyDown, kKeyAlt, kDown | alt},
        {kMsgSysKeyDown, kKeyEnter, kDown | alt},
        {kMsgSysChar, 13, kDown | alt},
        {kMsgSysKeyUp, kKeyEnter, kUp | alt},
        {kMsgSysChar, 'x', 1},
        {kMsgSysKeyUp, kKeyAlt, kUp | alt},
        {kMsgSysKeyDown, kKeyF10, kDown},
        {kMsgSysKeyUp, kKeyF10, kUp},
        {kMsgKeyDown, kKeyControl, kDown},
        {kMsgKeyDown, kKeyAlt, kDown | alt | kKeyExtendedBit},
        {kMsgChar, '@', 1},
        {kMsgKeyUp, kKeyAlt, kUp | alt | kKeyExtendedBit},
        {kMsgKeyUp, kKeyControl, kUp},
    };
    EXPECT_EQ(Pump(), expected);
}

TEST_F(WindowLayer, TextArrivesAsUtf16Units)
{
    Text("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"); // a, e-acute, euro sign, a face beyond the basic plane
    Text("\xFF"
         "b\xC3"); // malformed bytes are skipped
    // The character beyond the basic plane arrives as the surrogate pair 0xD83D, 0xDE00, and the
    // malformed second text yields only b.
    const std::vector<Recorded> expected = {
        {kMsgChar, 'a', 1},    {kMsgChar, 0xE9, 1},   {kMsgChar, 0x20AC, 1},
        {kMsgChar, 0xD83D, 1}, {kMsgChar, 0xDE00, 1}, {kMsgChar, 'b', 1},
    };
    EXPECT_EQ(Pump(), expected);
}

TEST_F(WindowLayer, MouseButtonsAndWheel)
{
    Button(SDL_BUTTON_LEFT, true, 10, 20);
    Button(SDL_BUTTON_LEFT, false, 10, 20);
    Button(SDL_BUTTON_RIGHT, true, 5, 6, 2); // a second click is still a plain press
    Button(SDL_BUTTON_MIDDLE, true, 7, 8);
    Button(SDL_BUTTON_MIDDLE, false, 7, 8);
    Button(SDL_BUTTON_RIGHT, false, 5, 6);
    Motion(30, 40);
    Wheel(1);
    Wheel(-2);
    const uint32_t cursor = PackPoint(30, 40); // the window sits at the screen's corner
    // wParam holds the buttons still down after each event, so the middle press while right is
    // held reports both, and each release drops its own flag. A wheel step is 120 in the high 16
    // bits, so two steps back give -240.
    const std::vector<Recorded> expected = {
        {kMsgLeftButtonDown, kMouseFlagLeft, PackPoint(10, 20)},
        {kMsgLeftButtonUp, 0, PackPoint(10, 20)},
        {kMsgRightButtonDown, kMouseFlagRight, PackPoint(5, 6)},
        {kMsgMiddleButtonDown, kMouseFlagRight | kMouseFlagMiddle, PackPoint(7, 8)},
        {kMsgMiddleButtonUp, kMouseFlagRight, PackPoint(7, 8)},
        {kMsgRightButtonUp, 0, PackPoint(5, 6)},
        {kMsgMouseWheel, 120u << 16, cursor},
        {kMsgMouseWheel, static_cast<uint32_t>(-240) << 16, cursor},
    };
    EXPECT_EQ(Pump(), expected);
    // WheelDeltaOf reads the signed high half back.
    EXPECT_EQ(WheelDeltaOf(static_cast<uint32_t>(-240) << 16), -240);
}

TEST_F(WindowLayer, ActivationAndClose)
{
    // Makes RecordingProc swallow the close request.
    g_passClose = false;
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    const std::vector<Recorded> expected = {
        {kMsgActivate, kActivateActive, 0},
        {kMsgActivate, kActivateInactive, 0},
        {kMsgClose, 0, 0},
    };
    EXPECT_EQ(Pump(), expected);
    EXPECT_TRUE(m_window->IsOpen()); // the procedure kept the close request to itself
}

TEST_F(WindowLayer, UnhandledCloseAndAltF4CloseTheWindow)
{
    Key(SDL_SCANCODE_LALT, true);
    Key(SDL_SCANCODE_F4, true);
    const std::vector<Recorded> expected = {
        {kMsgSysKeyDown, kKeyAlt, kDown | kKeyAltContextBit},
        {kMsgSysKeyDown, kKeyF4, kDown | kKeyAltContextBit},
        {kMsgClose, 0, 0},
        {kMsgDestroy, 0, 0},
    };
    // Alt+F4 reaches the procedure as system keys, then as kMsgClose, and kMsgDestroy follows
    // within the same pump.
    EXPECT_EQ(Pump(), expected);
    EXPECT_FALSE(m_window->IsOpen());
    // Releases still reach the key state with no window left to tell.
    Key(SDL_SCANCODE_F4, false);
    Key(SDL_SCANCODE_LALT, false);
    EXPECT_TRUE(Pump().empty());
    // Both keys read as up afterwards, so the destroy does not leave them stuck down.
    EXPECT_EQ(AsyncKeyState(kKeyAlt), 0);
    EXPECT_EQ(AsyncKeyState(kKeyF4), 0);
}

TEST_F(WindowLayer, ClosedWindowReceivesNothingMore)
{
    m_window->Close();
    // Close goes straight to destroy; no kMsgClose message reaches the procedure.
    EXPECT_EQ(Pump(), (std::vector<Recorded>{{kMsgDestroy, 0, 0}}));
    // Messages posted or sent to the closed window are dropped, and SendMessage returns 0 without
    // calling the procedure.
    PostMessage(m_window, kMsgActivate, kActivateActive, 0);
    EXPECT_TRUE(Pump().empty());
    EXPECT_EQ(SendMessage(m_window, kMsgClose, 0, 0), 0);
    EXPECT_TRUE(g_received.empty());
}

TEST_F(WindowLayer, QuitComesAfterQueuedMessages)
{
    // The quit is posted first but comes out after the queued close. It has no window and carries
    // the exit code 3 in wParam.
    PostQuitMessage(3);
    PostMessage(m_window, kMsgClose, 0, 0);
    Message message;
    ASSERT_TRUE(PeekMessage(message));
    EXPECT_EQ(message.message, kMsgClose);
    ASSERT_TRUE(PeekMessage(message));
    EXPECT_EQ(message.message, kMsgQuit);
    EXPECT_EQ(message.wParam, 3u);
    EXPECT_EQ(message.window, nullptr);
    EXPECT_FALSE(PeekMessage(message));
}

// One key checked by the async key state test. mod is the modifier state sent with the event,
// which decides what a keypad key maps to.
struct KeyStateCase
{
    SDL_Scancode scancode;
    uint16_t mod;
    int virtualKey;
    int genericKey; // also down while the key is held, or 0
    int otherSide;  // stays up, or 0
};

TEST_F(WindowLayer, AsyncKeyStateFollowsKeyEvents)
{
    // Keypad 0 maps to kKeyPad0 with Num Lock and to kKeyInsert without it, and each case checks
    // that the other stays up. F12 as kKeyF1 + 11 and keypad 9 as kKeyPad0 + 9 need those codes to
    // be consecutive.
    const KeyStateCase cases[] = {
        {SDL_SCANCODE_LSHIFT, KMOD_NUM, kKeyLeftShift, kKeyShift, kKeyRightShift},
        {SDL_SCANCODE_RSHIFT, KMOD_NUM, kKeyRightShift, kKeyShift, kKeyLeftShift},
        {SDL_SCANCODE_LCTRL, KMOD_NUM, kKeyLeftControl, kKeyControl, kKeyRightControl},
        {SDL_SCANCODE_RCTRL, KMOD_NUM, kKeyRightControl, kKeyControl, kKeyLeftControl},
        {SDL_SCANCODE_LALT, KMOD_NUM, kKeyLeftAlt, kKeyAlt, kKeyRightAlt},
        {SDL_SCANCODE_RALT, KMOD_NUM, kKeyRightAlt, kKeyAlt, kKeyLeftAlt},
        {SDL_SCANCODE_A, KMOD_NUM, 'A', 0, 0},
        {SDL_SCANCODE_Z, KMOD_NUM, 'Z', 0, 0},
        {SDL_SCANCODE_1, KMOD_NUM, '1', 0, 0},
        {SDL_SCANCODE_0, KMOD_NUM, '0', 0, 0},
        {SDL_SCANCODE_F1, KMOD_NUM, kKeyF1, 0, 0},
        {SDL_SCANCODE_F12, KMOD_NUM, kKeyF1 + 11, 0, 0},
        {SDL_SCANCODE_KP_0, KMOD_NUM, kKeyPad0, 0, kKeyInsert},
        {SDL_SCANCODE_KP_9, KMOD_NUM, kKeyPad0 + 9, 0, 0},
        {SDL_SCANCODE_KP_0, KMOD_NONE, kKeyInsert, 0, kKeyPad0},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, kKeyPadDecimal, 0, 0},
        {SDL_SCANCODE_KP_MULTIPLY, KMOD_NUM, kKeyPadMultiply, 0, 0},
        {SDL_SCANCODE_KP_DIVIDE, KMOD_NUM, kKeyPadDivide, 0, 0},
        {SDL_SCANCODE_KP_PLUS, KMOD_NUM, kKeyPadAdd, 0, 0},
        {SDL_SCANCODE_KP_MINUS, KMOD_NUM, kKeyPadSubtract, 0, 0},
        {SDL_SCANCODE_SEMICOLON, KMOD_NUM, kKeySemicolon, 0, 0},
        {SDL_SCANCODE_SLASH, KMOD_NUM, kKeySlash, 0, 0},
        {SDL_SCANCODE_GRAVE, KMOD_NUM, kKeyGrave, 0, 0},
        {SDL_SCANCODE_LEFTBRACKET, KMOD_NUM, kKeyLeftBracket, 0, 0},
        {SDL_SCANCODE_BACKSLASH, KMOD_NUM, kKeyBackslash, 0, 0},
        {SDL_SCANCODE_RIGHTBRACKET, KMOD_NUM, kKeyRightBracket, 0, 0},
        {SDL_SCANCODE_APOSTROPHE, KMOD_NUM, kKeyApostrophe, 0, 0},
        {SDL_SCANCODE_EQUALS, KMOD_NUM, kKeyEquals, 0, 0},
        {SDL_SCANCODE_COMMA, KMOD_NUM, kKeyComma, 0, 0},
        {SDL_SCANCODE_MINUS, KMOD_NUM, kKeyMinus, 0, 0},
        {SDL_SCANCODE_PERIOD, KMOD_NUM, kKeyPeriod, 0, 0},
        {SDL_SCANCODE_NUMLOCKCLEAR, KMOD_NUM, kKeyNumLock, 0, 0},
        {SDL_SCANCODE_SCROLLLOCK, KMOD_NUM, kKeyScrollLock, 0, 0},
        {SDL_SCANCODE_LGUI, KMOD_NUM, kKeyLeftSystem, 0, 0},
        {SDL_SCANCODE_APPLICATION, KMOD_NUM, kKeyMenu, 0, 0},
        {SDL_SCANCODE_PRINTSCREEN, KMOD_NUM, kKeyPrintScreen, 0, 0},
        {SDL_SCANCODE_PAUSE, KMOD_NUM, kKeyPause, 0, 0},
        {SDL_SCANCODE_CAPSLOCK, KMOD_NUM, kKeyCapsLock, 0, 0},
    };
    for (const KeyStateCase& c : cases)
    {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        EXPECT_EQ(AsyncKeyState(c.virtualKey), 0);
        Key(c.scancode, true, c.mod);
        Pump();
        // 0x8000 marks a key held down; after the release the key reads 0 again, generic key
        // included.
        EXPECT_EQ(AsyncKeyState(c.virtualKey), 0x8000);
        if (c.genericKey != 0)
        {
            EXPECT_EQ(AsyncKeyState(c.genericKey), 0x8000);
        }
        if (c.otherSide != 0)
        {
            EXPECT_EQ(AsyncKeyState(c.otherSide), 0);
        }
        Key(c.scancode, false, c.mod);
        Pump();
        EXPECT_EQ(AsyncKeyState(c.virtualKey), 0);
        if (c.genericKey != 0)
        {
            EXPECT_EQ(AsyncKeyState(c.genericKey), 0);
        }
    }
    // Codes outside 0..255 read as up.
    EXPECT_EQ(AsyncKeyState(-1), 0);
    EXPECT_EQ(AsyncKeyState(256), 0);
}

TEST_F(WindowLayer, CursorFollowsMotionAndCanBeMoved)
{
    Motion(30, 40);
    Pump();
    EXPECT_EQ(GetCursorPos().x, 30);
    EXPECT_EQ(GetCursorPos().y, 40);
    // The test pumps before reading the moved pointer back.
    SetCursorPos(100, 50);
    Pump();
    EXPECT_EQ(GetCursorPos().x, 100);
    EXPECT_EQ(GetCursorPos().y, 50);
    // Converting to client coordinates and back to the screen must give the same x.
    const Point client = m_window->ScreenToClient({100, 50});
    EXPECT_EQ(m_window->ClientToScreen(client).x, 100);
}

// Full screen covers the desktop in its own mode; the program keeps seeing
// its own client size, and mouse positions arrive in that size.
TEST_F(WindowLayer, FullScreenKeepsTheDesktopModeAndScalesTheMouse)
{
    SDL_DisplayMode desktop{};
    // The desktop mode is read before going full screen, to show that full screen does not change
    // it.
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    m_window->SetFullScreen(320, 200);
    Pump();
    // Full screen uses SDL's desktop-sized mode, so the window takes the desktop size while the
    // client size stays 320 by 200.
    EXPECT_EQ(SDL_GetWindowFlags(m_window->GetSdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              static_cast<uint32_t>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    SDL_DisplayMode current{};
    ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &current), 0);
    EXPECT_EQ(current.w, desktop.w);
    EXPECT_EQ(current.h, desktop.h);
    EXPECT_EQ(m_window->GetClientSize().x, 320);
    EXPECT_EQ(m_window->GetClientSize().y, 200);

    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window->GetSdlWindow(), &width, &height);
    EXPECT_EQ(width, desktop.w);
    EXPECT_EQ(height, desktop.h);
    // FitPicture gives where the 320 by 200 picture sits inside the desktop-sized window, and its
    // centre must map to client (160, 100).
    const PictureRect picture = FitPicture(320, 200, width, height);
    g_received.clear();
    Motion(picture.x + picture.width / 2, picture.y + picture.height / 2);
    Pump();
    Point client = m_window->ScreenToClient(GetCursorPos());
    EXPECT_EQ(client.x, 160);
    EXPECT_EQ(client.y, 100);
    Button(SDL_BUTTON_RIGHT, true, picture.x, picture.y);
    Button(SDL_BUTTON_RIGHT, false, picture.x, picture.y);
    // The picture's last pixel, at x + width - 1, must map to (319, 199), so window pixels scale
    // onto the client without running past it.
    Button(SDL_BUTTON_LEFT, true, picture.x + picture.width - 1, picture.y + picture.height - 1);
    Button(SDL_BUTTON_LEFT, false, picture.x + picture.width - 1, picture.y + picture.height - 1);
    const std::vector<Recorded> expected = {
        {kMsgRightButtonDown, kMouseFlagRight, PackPoint(0, 0)},
        {kMsgRightButtonUp, 0, PackPoint(0, 0)},
        {kMsgLeftButtonDown, kMouseFlagLeft, PackPoint(319, 199)},
        {kMsgLeftButtonUp, 0, PackPoint(319, 199)},
    };
    EXPECT_EQ(Pump(), expected);

    // The cursor position and the way back agree with the messages.
    client = m_window->ScreenToClient(GetCursorPos());
    EXPECT_EQ(client.x, 319);
    EXPECT_EQ(client.y, 199);
    // Client to screen and back must be exact at the corners, at the centre and at an uneven
    // point.
    for (const Point p : {Point{0, 0}, Point{160, 100}, Point{319, 199}, Point{7, 150}})
    {
        const Point back = m_window->ScreenToClient(m_window->ClientToScreen(p));
        EXPECT_EQ(back.x, p.x);
        EXPECT_EQ(back.y, p.y);
    }
    // Returns to windowed mode before teardown destroys the window.
    m_window->SetWindowed(320, 200, 0, 0);
}

// A finder that places "btnLate" at (50, 60) from its third call on.
bool FindLateTarget(void* context, std::string_view target, Point& client)
{
    // Only requests for btnLate are counted, so asking for btnGone neither succeeds nor uses up a
    // call; the count lives in the int the test passes as context.
    int& calls = *static_cast<int*>(context);
    if (target != "btnLate" || ++calls < 3)
        return false;
    client = {50, 60};
    return true;
}

// Scripted input: each step in a frame of its own (one pump is one frame), a
// click waiting for its target, keys held together, and a line not understood
// ending the script.
TEST_F(WindowLayer, ScriptedInputComesFrameByFrameAndClicksWaitForTheirTarget)
{
    ScopedTempFolder folder;
    const std::string path = folder.Path() + "/input.script";
    // The comment and blank lines are skipped, the click waits on btnGone or btnLate, and Shift+E
    // holds both keys. The unknown command ends the script, so move 1 2 never runs.
    std::ofstream(path) << "# comment\n\nclick btnGone|btnLate\nkey Shift+E\nno such command\nmove 1 2\n";
    int calls = 0;
    SetInputScriptFinder(&FindLateTarget, &calls);
    ASSERT_TRUE(OpenInputScript(path.c_str()));
    struct Seen
    {
        int frame;
        uint32_t message;
        uint32_t wParam;
        uint32_t lParam;
    };
    std::vector<Seen> seen;
    // Unlike Pump, this loop keeps mouse moves, since the click's move to its target is the first
    // message expected.
    for (int frame = 0; frame < 30; ++frame)
    {
        Message message;
        while (PeekMessage(message))
            DispatchMessage(message);
        for (const Recorded& r : g_received)
            seen.push_back({frame, r.message, r.wParam, r.lParam});
        g_received.clear();
    }
    SetInputScriptFinder(nullptr, nullptr);
    const uint32_t at = PackPoint(50, 60);
    // Seven messages: the click's move, press and release, then two key presses and two releases,
    // with the expected frames three pumps apart.
    ASSERT_EQ(seen.size(), 7u);
    // Placed on the finder's third try, in the third frame.
    EXPECT_EQ(seen[0].frame, 2);
    EXPECT_EQ(seen[0].message, kMsgMouseMove);
    EXPECT_EQ(seen[0].lParam, at);
    EXPECT_EQ(seen[1].frame, 5);
    EXPECT_EQ(seen[1].message, kMsgLeftButtonDown);
    EXPECT_EQ(seen[1].lParam, at);
    EXPECT_EQ(seen[2].frame, 8);
    EXPECT_EQ(seen[2].message, kMsgLeftButtonUp);
    EXPECT_EQ(seen[2].lParam, at);
    // Shift and E go down together; E comes up first.
    EXPECT_EQ(seen[3].frame, 11);
    EXPECT_EQ(seen[3].message, kMsgKeyDown);
    EXPECT_EQ(seen[3].wParam, static_cast<uint32_t>(kKeyShift));
    EXPECT_EQ(seen[4].frame, 11);
    EXPECT_EQ(seen[4].message, kMsgKeyDown);
    EXPECT_EQ(seen[4].wParam, static_cast<uint32_t>('E'));
    EXPECT_EQ(seen[5].frame, 14);
    EXPECT_EQ(seen[5].message, kMsgKeyUp);
    EXPECT_EQ(seen[5].wParam, static_cast<uint32_t>('E'));
    EXPECT_EQ(seen[6].frame, 14);
    EXPECT_EQ(seen[6].message, kMsgKeyUp);
    EXPECT_EQ(seen[6].wParam, static_cast<uint32_t>(kKeyShift));
    // The line after the one not understood never runs.
    EXPECT_FALSE(IsInputScriptRunning());
}

// A finder that places "btnLate" from frame 40 on (the frame read from the context).
bool FindFromFrameForty(void* frame, std::string_view target, Point& client)
{
    // Reads the test's loop counter through the context pointer, so the target appears once the
    // loop reaches frame 40.
    if (target != "btnLate" || *static_cast<int*>(frame) < 40)
        return false;
    client = {50, 60};
    return true;
}

// A key pressed until its target comes is pressed every 30 frames, and the
// script goes on in the very frame the target comes, not at the next press.
TEST_F(WindowLayer, AKeyRepeatedUntilItsTargetComesGoesOnInTheFrameTheTargetComes)
{
    ScopedTempFolder folder;
    const std::string path = folder.Path() + "/input.script";
    std::ofstream(path) << "key E until btnLate\nkey Space\n";
    int frame = 0;
    SetInputScriptFinder(&FindFromFrameForty, &frame);
    ASSERT_TRUE(OpenInputScript(path.c_str()));
    std::vector<std::pair<int, uint32_t>> keysDown;
    // frame is the same variable the finder reads, so each pass of the loop moves the finder's
    // clock.
    for (; frame < 80; ++frame)
    {
        Message message;
        while (PeekMessage(message))
            DispatchMessage(message);
        for (const Recorded& r : g_received)
            if (r.message == kMsgKeyDown)
                keysDown.emplace_back(frame, r.wParam);
        g_received.clear();
    }
    SetInputScriptFinder(nullptr, nullptr);
    // E goes down at frames 0 and 30 while btnLate is missing. At frame 40 the finder succeeds and
    // Space goes down in that same frame, with no third E.
    const std::vector<std::pair<int, uint32_t>> expected = {{0, static_cast<uint32_t>('E')},
                                                            {30, static_cast<uint32_t>('E')},
                                                            {40, static_cast<uint32_t>(kKeySpace)}};
    EXPECT_EQ(keysDown, expected);
    EXPECT_FALSE(IsInputScriptRunning());
}

// A finder that places the player's own board tile 3 at (70, 80), and no other.
bool FindTileThree(void*, std::string_view target, Point& client)
{
    // Ignores its context; the target text must be exactly own tile 3.
    if (target != "own tile 3")
        return false;
    client = {70, 80};
    return true;
}

// A message with the frame it arrived in and SDL's millisecond clock read just after its pump.
struct TimedMessage
{
    int frame;
    uint64_t ticks;
    uint32_t message;
    uint32_t lParam;
};

// Runs the script to its end, one pump a frame with a pause after each.
std::vector<TimedMessage> RunScriptFrames(const std::string& path, int frameMilliseconds)
{
    std::vector<TimedMessage> seen;
    EXPECT_TRUE(OpenInputScript(path.c_str()));
    // Stops at the script's end or after 200 frames, and the sleep after each pump sets the frame
    // length the script's clock sees.
    for (int frame = 0; frame < 200 && IsInputScriptRunning(); ++frame)
    {
        Message message;
        while (PeekMessage(message))
            DispatchMessage(message);
        for (const Recorded& r : g_received)
            seen.push_back({frame, SDL_GetTicks64(), r.message, r.lParam});
        g_received.clear();
        SDL_Delay(static_cast<uint32_t>(frameMilliseconds));
    }
    EXPECT_FALSE(IsInputScriptRunning());
    return seen;
}

// Taps held a tenth of a second go by the clock: at a slow frame rate a
// press and its release reach the program in one frame, as a hand's quick
// tap between two frames would; at a fast one they come a tenth apart. A
// board tile is a target of its own.
TEST_F(WindowLayer, HeldTapsFollowTheClockAndTilesAreTargets)
{
    ScopedTempFolder folder;
    const std::string path = folder.Path() + "/input.script";
    // The expected position (70, 80) shows that the alternative after the bar is looked up as own
    // tile 3; key E follows the click.
    std::ofstream(path) << "hold 0.1\nclick own tile 9|3\nkey E\n";
    SetInputScriptFinder(&FindTileThree, nullptr);
    // At 250 ms a frame, the 0.1 s hold ends before the next pump, so each press and its release
    // arrive in one frame.
    std::vector<TimedMessage> seen = RunScriptFrames(path, 250);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].message, kMsgMouseMove);
    EXPECT_EQ(seen[0].lParam, PackPoint(70, 80));
    EXPECT_EQ(seen[1].message, kMsgLeftButtonDown);
    EXPECT_EQ(seen[1].lParam, PackPoint(70, 80));
    EXPECT_EQ(seen[2].message, kMsgLeftButtonUp);
    EXPECT_GT(seen[1].frame, seen[0].frame);
    EXPECT_EQ(seen[2].frame, seen[1].frame);
    EXPECT_EQ(seen[3].message, kMsgKeyDown);
    EXPECT_EQ(seen[4].message, kMsgKeyUp);
    EXPECT_EQ(seen[4].frame, seen[3].frame);

    // Writing again truncates the file, and a click at fixed coordinates needs no finder.
    std::ofstream(path) << "hold 0.1\nclick 5 6\n";
    // At 10 ms a frame, the release lands several frames after the press.
    seen = RunScriptFrames(path, 10);
    SetInputScriptFinder(nullptr, nullptr);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].message, kMsgLeftButtonDown);
    EXPECT_EQ(seen[2].message, kMsgLeftButtonUp);
    // The press reaches the program in the first frame after the hand made
    // it, so up to one frame (10 ms and some slack) of the tenth is gone.
    EXPECT_GE(seen[2].ticks - seen[1].ticks, 80u);
    EXPECT_GT(seen[2].frame, seen[1].frame);
}

TEST(WindowVideo, ADriverThatShowsNothingIsNamedOnStandardError)
{
    // Overwrite 1 forces the offscreen driver even when the environment names another.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    NativeWindow::SetOpenGlWindows(false);
    // With video shut down, Create has to start it again, and what it prints to standard error
    // must name the offscreen driver.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    testing::internal::CaptureStderr();
    NativeWindow* window = NativeWindow::Create("test", 64, 48, 0, RecordingProc);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(said.find("\"offscreen\" video driver"), std::string::npos) << said;
    NativeWindow::Destroy(window);
}

TEST(Letterbox, PictureKeepsItsAspectRatioCentredInTheArea)
{
    struct Case
    {
        int pictureWidth, pictureHeight, areaWidth, areaHeight;
        PictureRect expected;
    };
    // Worked cases: 640 by 480 in 1920 by 1080 scales by 1080 / 480 = 2.25 to 1440 wide, leaving
    // (1920 - 1440) / 2 = 240 on each side. 1920 by 1080 in 1280 by 1024 scales to 720 high at y =
    // (1024 - 720) / 2 = 152. 320 by 200 in 1024 by 768 scales by 3.2 to 640 high at y = 64.
    const Case cases[] = {
        {640, 480, 640, 480, {0, 0, 640, 480}},        // same size
        {640, 480, 1920, 1080, {240, 0, 1440, 1080}},  // bars left and right
        {1920, 1080, 1280, 1024, {0, 152, 1280, 720}}, // bars above and below
        {320, 200, 1024, 768, {0, 64, 1024, 640}},
        {0, 480, 800, 600, {0, 0, 800, 600}}, // no picture: the whole area
    };
    for (const Case& c : cases)
    {
        const PictureRect rect = FitPicture(c.pictureWidth, c.pictureHeight, c.areaWidth, c.areaHeight);
        EXPECT_EQ(rect.x, c.expected.x) << c.pictureWidth << "x" << c.pictureHeight << " in " << c.areaWidth;
        EXPECT_EQ(rect.y, c.expected.y) << c.pictureWidth << "x" << c.pictureHeight << " in " << c.areaWidth;
        EXPECT_EQ(rect.width, c.expected.width) << c.pictureWidth << "x" << c.pictureHeight;
        EXPECT_EQ(rect.height, c.expected.height) << c.pictureWidth << "x" << c.pictureHeight;
    }
}

} // namespace
