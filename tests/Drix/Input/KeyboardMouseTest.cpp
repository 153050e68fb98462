/*
 * Drives the keyboard and mouse devices with real SDL events pushed into the queue, covering the
 * key id to virtual key table, which window messages are claimed, keys sampled from key state,
 * Enter keys driven by messages, characters, mouse buttons, the wheel and the cursor axes. Pump
 * hands queued events to the window; the devices store what they claim, and only
 * InputManager::Tick turns that into button and axis state. So a test pushes events, then calls
 * Frame, and reads edges afterwards. The first Frame in SetUp creates the two devices that the
 * fixture keeps.
 */
#include "Input/CharacterListener.h"
#include "Input/InputManager.h"
#include "Input/KeyboardDevice.h"
#include "Input/MouseDevice.h"
#include "Window/AppWindow.h"
#include "fakes/FakePadSource.h"
#include "platform/window/InputState.h"
#include "platform/window/MessagePump.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowMessages.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

namespace
{

// A 200 x 100 window with the input manager, driven by SDL events pushed
// into the queue and pumped through the window as the main loop does.
class KeyboardMouseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Platform::NativeWindow::SetOpenGlWindows(false);
        m_window = new AppWindow("Vantorr", 200, 100, 1);
        ASSERT_NE(m_window->GetHandle(), nullptr);
        InputManager::Create(m_window, &m_pads);
        Frame(); // creates the mouse and the keyboard
        m_keyboard = InputManager::Get()->GetKeyboard();
        m_mouse = InputManager::Get()->GetMouse();
    }

    void TearDown() override
    {
        InputManager::Destroy();
        delete m_window;
        // Pumps once more after the window is deleted, so events left from the test do not reach
        // the next fixture.
        Pump();
    }

    static void Pump()
    {
        Platform::Message message;
        while (Platform::PeekMessage(message))
            Platform::DispatchMessage(message);
    }

    // Messages reach the window, then the manager updates.
    static void Frame()
    {
        Pump();
        InputManager::Tick();
    }

    // SDL sends events only to a window whose id matches, so every helper stamps this id on its
    // event.
    uint32_t WindowId() const { return m_window->GetHandle()->GetSdlId(); }

    void Key(SDL_Scancode scancode, bool down, bool repeat = false)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = WindowId();
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        // Sets a num-lock modifier on every key event the helpers send.
        event.key.keysym.mod = KMOD_NUM;
        SDL_PushEvent(&event);
    }

    void Button(uint8_t button, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = WindowId();
        event.button.button = button;
        event.button.clicks = 1;
        SDL_PushEvent(&event);
    }

    void Wheel(int notches)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = WindowId();
        event.wheel.y = notches;
        SDL_PushEvent(&event);
    }

    void Motion(int x, int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = WindowId();
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }

    InputButton* KeyButton(uint32_t id) const { return m_keyboard->GetButton(id); }

    FakePadSource m_pads;
    AppWindow* m_window = nullptr;
    KeyboardDevice* m_keyboard = nullptr;
    MouseDevice* m_mouse = nullptr;
};

TEST_F(KeyboardMouseTest, KeyTableCoversTheSampledKeys)
{
    struct Case
    {
        uint32_t id;
        int virtualKey;
    };
    const Case cases[] = {
        {0, 8},    {2, 13},   {6, 32},   {7, 33},    {14, 40},   {15, 44},   {17, 46},  {18, 48},
        {27, 57},  {28, 65},  {53, 90},  {54, 91},   {56, 93},   {57, 96},   {66, 105}, {67, 106},
        {72, 111}, {73, 112}, {84, 123}, {85, 144},  {86, 145},  {87, 160},  {92, 165}, {93, 186},
        {94, 191}, {95, 192}, {96, 219}, {100, 223}, {101, 187}, {104, 190},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyboardDevice::VirtualKeyOf(c.id), c.virtualKey) << c.id;
    // Id 105 is a button with no virtual key, while 106 is outside the table and has no button at
    // all.
    EXPECT_EQ(KeyboardDevice::VirtualKeyOf(105), -1);
    EXPECT_EQ(KeyboardDevice::VirtualKeyOf(106), -1);
    EXPECT_EQ(m_keyboard->Kind(), DeviceKind::Keyboard);
    EXPECT_NE(m_keyboard->GetButton(105), nullptr);
    EXPECT_EQ(m_keyboard->GetButton(106), nullptr);
}

// Which window messages the manager, the keyboard and the mouse claim: key
// and character messages but no system ones, button and wheel messages but
// neither moves nor double clicks.
TEST_F(KeyboardMouseTest, DevicesClaimTheirOwnMessageNumbers)
{
    struct Case
    {
        uint32_t message;
        bool claimed;
    };
    const Case cases[] = {
        {Platform::kMsgActivate, true},
        {Platform::kMsgClose, false},
        {Platform::kMsgKeyDown, true},
        {Platform::kMsgKeyUp, true},
        {Platform::kMsgChar, true},
        {Platform::kMsgSysKeyDown, false},
        {Platform::kMsgSysKeyUp, false},
        {Platform::kMsgSysChar, false},
        {Platform::kMsgMouseMove, false},
        {Platform::kMsgLeftButtonDown, true},
        {Platform::kMsgLeftButtonUp, true},
        {Platform::kMsgLeftButtonDoubleClick, false},
        {Platform::kMsgRightButtonDown, true},
        {Platform::kMsgRightButtonUp, true},
        {Platform::kMsgRightButtonDoubleClick, false},
        {Platform::kMsgMiddleButtonDown, true},
        {Platform::kMsgMiddleButtonUp, true},
        {Platform::kMsgMiddleButtonDoubleClick, false},
        {Platform::kMsgMouseWheel, true},
        {0x020B, false}, // the extra buttons are not read
    };
    for (const Case& c : cases)
    {
        // The activate case passes the active state, so the manager stays enabled for the key
        // events later in this test.
        WindowMessage message(m_window, c.message, Platform::kActivateActive, 0);
        m_window->Dispatch(message);
        EXPECT_EQ(message.IsHandled(), c.claimed) << std::hex << c.message;
    }
    // Drops what the claimed messages queued, so it does not show up as presses in the frames
    // below.
    m_mouse->DiscardMessages();
    m_keyboard->DiscardMessages();

    // Alt held: Enter arrives as a system key and the message-driven Enter key does not move.
    Key(SDL_SCANCODE_LALT, true);
    Key(SDL_SCANCODE_RETURN, true);
    Frame();
    // Enter is driven by key messages, and a system key message does not count as one, while the
    // sampled left Alt still follows the key state.
    EXPECT_TRUE(KeyButton(KeyboardDevice::kEnterKey)->IsUp());
    EXPECT_TRUE(KeyButton(91)->IsDown()); // left Alt, sampled
    Key(SDL_SCANCODE_RETURN, false);
    Key(SDL_SCANCODE_LALT, false);
    // Releases both keys so they are up at the end of the test.
    Frame();
}

TEST_F(KeyboardMouseTest, SampledKeysFollowTheKeyState)
{
    struct Case
    {
        SDL_Scancode scancode;
        uint32_t id;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, 28},         {SDL_SCANCODE_LSHIFT, 87}, {SDL_SCANCODE_RSHIFT, 88},
        {SDL_SCANCODE_RCTRL, 90},     {SDL_SCANCODE_RALT, 92},   {SDL_SCANCODE_KP_7, 64},
        {SDL_SCANCODE_SEMICOLON, 93}, {SDL_SCANCODE_F12, 84},    {SDL_SCANCODE_ESCAPE, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        Key(c.scancode, true);
        Frame();
        // Each key presses on the first frame, stays down without an edge on the second, and
        // releases on the frame after it goes up.
        EXPECT_TRUE(KeyButton(c.id)->JustPressed());
        Frame();
        EXPECT_TRUE(KeyButton(c.id)->IsDown());
        EXPECT_FALSE(KeyButton(c.id)->JustPressed());
        Key(c.scancode, false);
        Frame();
        EXPECT_TRUE(KeyButton(c.id)->JustReleased());
    }
    // A tap shorter than a frame, pressed and released between two polls:
    // pressed in the next frame and released in the one after.
    Key(SDL_SCANCODE_B, true);
    Key(SDL_SCANCODE_B, false);
    Frame();
    EXPECT_TRUE(KeyButton(29)->JustPressed());
    Frame();
    EXPECT_TRUE(KeyButton(29)->JustReleased());
    Frame();
    EXPECT_TRUE(KeyButton(29)->IsUp());
    EXPECT_FALSE(KeyButton(29)->JustReleased());
}

TEST_F(KeyboardMouseTest, EnterKeysFollowKeyMessages)
{
    Key(SDL_SCANCODE_RETURN, true);
    Frame();
    EXPECT_TRUE(KeyButton(KeyboardDevice::kEnterKey)->JustPressed());
    // Auto-repeat events, marked with repeat = 1, keep Enter down and give no new press.
    Key(SDL_SCANCODE_RETURN, true, true);
    Frame();
    Key(SDL_SCANCODE_RETURN, true, true);
    Frame();
    EXPECT_TRUE(KeyButton(KeyboardDevice::kEnterKey)->IsDown());
    EXPECT_FALSE(KeyButton(KeyboardDevice::kEnterKey)->JustPressed());
    // Main Enter and keypad Enter are separate buttons.
    EXPECT_TRUE(KeyButton(KeyboardDevice::kPadEnterKey)->IsUp());
    Key(SDL_SCANCODE_RETURN, false);
    Frame();
    EXPECT_TRUE(KeyButton(KeyboardDevice::kEnterKey)->JustReleased());

    Key(SDL_SCANCODE_KP_ENTER, true);
    Frame();
    EXPECT_TRUE(KeyButton(KeyboardDevice::kPadEnterKey)->JustPressed());
    EXPECT_TRUE(KeyButton(KeyboardDevice::kEnterKey)->IsUp());
    // Up and down again in one frame: each change gets a frame of its own.
    Key(SDL_SCANCODE_KP_ENTER, false);
    Key(SDL_SCANCODE_KP_ENTER, true);
    Frame();
    EXPECT_TRUE(KeyButton(KeyboardDevice::kPadEnterKey)->JustReleased());
    Frame();
    EXPECT_TRUE(KeyButton(KeyboardDevice::kPadEnterKey)->JustPressed());
    // A tap of Enter within one frame is pressed, then released.
    Key(SDL_SCANCODE_KP_ENTER, false);
    Frame();
    Key(SDL_SCANCODE_RETURN, true);
    Key(SDL_SCANCODE_RETURN, false);
    Frame();
    EXPECT_TRUE(KeyButton(KeyboardDevice::kEnterKey)->JustPressed());
    Frame();
    EXPECT_TRUE(KeyButton(KeyboardDevice::kEnterKey)->JustReleased());
}

TEST_F(KeyboardMouseTest, CharactersReachListenersAtThePoll)
{
    class Typed final : public CharacterListener
    {
    public:
        void OnCharacter(uint16_t code) override { codes.push_back(code); }
        std::vector<uint16_t> codes;
    };
    SharedPtr<Typed> typed(new Typed());
    m_keyboard->ConnectCharacters(typed);
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = WindowId();
    // Two characters; the test expects one code for each character, so the two-byte sequence gives
    // the single code 0xE9.
    SDL_strlcpy(event.text.text, "h\xC3\xA9", sizeof(event.text.text));
    SDL_PushEvent(&event);
    Pump();
    // Pumping queues the text, but listeners are called only during the manager's update.
    EXPECT_TRUE(typed->codes.empty());
    InputManager::Tick();
    EXPECT_EQ(typed->codes, (std::vector<uint16_t>{'h', 0xE9}));
    m_keyboard->DisconnectCharacters(typed);
}

TEST_F(KeyboardMouseTest, InputWhileInactiveIsDropped)
{
    InputManager::Get()->Disable();
    Key(SDL_SCANCODE_RETURN, true);
    Button(SDL_BUTTON_LEFT, true);
    // The manager is disabled during this frame, so the queued key and button are dropped instead
    // of being kept for later.
    Frame();
    InputManager::Get()->Enable();
    Frame();
    EXPECT_TRUE(KeyButton(KeyboardDevice::kEnterKey)->IsUp());
    // Enabling again does not bring the dropped input back.
    EXPECT_TRUE(m_mouse->GetButton(MouseDevice::kLeftButton)->IsUp());
    Key(SDL_SCANCODE_RETURN, false);
    Button(SDL_BUTTON_LEFT, false);
    Frame();
}

TEST_F(KeyboardMouseTest, QueuedInputDiesWithItsDevice)
{
    Key(SDL_SCANCODE_RETURN, true);
    Button(SDL_BUTTON_LEFT, true);
    Pump();
    // The events were pumped into the old devices; removing them discards that queued input.
    InputManager::Get()->RemoveKeyboard();
    InputManager::Get()->RemoveMouse();
    KeyboardDevice keyboard(m_window);
    MouseDevice mouse(m_window);
    // New devices on the same window start with nothing queued.
    keyboard.BeginFrame(true);
    mouse.BeginFrame(true);
    EXPECT_TRUE(keyboard.GetButton(KeyboardDevice::kEnterKey)->IsUp());
    EXPECT_TRUE(mouse.GetButton(MouseDevice::kLeftButton)->IsUp());
    Key(SDL_SCANCODE_RETURN, false);
    Button(SDL_BUTTON_LEFT, false);
    Pump();
}

TEST_F(KeyboardMouseTest, MouseButtonsAndWheelComeFromMessages)
{
    InputButton* left = m_mouse->GetButton(MouseDevice::kLeftButton);
    // A click shorter than a frame: pressed in one frame, released in the
    // next, and the message after it waits with the release.
    Button(SDL_BUTTON_LEFT, true);
    Button(SDL_BUTTON_LEFT, false);
    Button(SDL_BUTTON_LEFT, true);
    Frame();
    EXPECT_TRUE(left->JustPressed());
    Frame();
    EXPECT_TRUE(left->JustReleased());
    Frame();
    EXPECT_TRUE(left->JustPressed());
    Button(SDL_BUTTON_LEFT, false);
    Frame();
    EXPECT_TRUE(left->JustReleased());

    Button(SDL_BUTTON_RIGHT, true);
    Frame();
    EXPECT_TRUE(m_mouse->GetButton(MouseDevice::kRightButton)->JustPressed());
    Button(SDL_BUTTON_RIGHT, false);
    Button(SDL_BUTTON_MIDDLE, true);
    Frame();
    EXPECT_TRUE(m_mouse->GetButton(MouseDevice::kRightButton)->JustReleased());
    EXPECT_TRUE(m_mouse->GetButton(MouseDevice::kMiddleButton)->JustPressed());
    Button(SDL_BUTTON_MIDDLE, false);

    PointerAxis* wheel = m_mouse->GetPointerAxis(MouseDevice::kWheelAxis);
    const float before = wheel->Value();
    Wheel(1);
    Wheel(1);
    Frame();
    // The value adds up both notches, but the delta reads 1 after two notches of 1.
    EXPECT_EQ(wheel->Value(), before + 2.0f);
    EXPECT_EQ(wheel->Delta(), 1.0f);
    Wheel(-1);
    Frame();
    EXPECT_EQ(wheel->Delta(), -1.0f);
    Frame();
    // A frame with no wheel events sets the delta back to 0.
    EXPECT_EQ(wheel->Delta(), 0.0f);
}

TEST_F(KeyboardMouseTest, CursorIsNormalisedToTheClientArea)
{
    struct Case
    {
        int x;
        int y;
        float expectedX;
        float expectedY;
    };
    // Positions are in pixels in the 200 x 100 client area, mapped to -1..1: x 150 gives 2 * 150 /
    // 200 - 1 = 0.5 and y 75 gives 0.5. Points outside the area are clamped, so x 220 gives 1 and
    // x -5 gives -1.
    const Case cases[] = {
        {0, 0, -1.0f, -1.0f},  {100, 50, 0.0f, 0.0f},  {150, 75, 0.5f, 0.5f},
        {220, 50, 1.0f, 0.0f}, {-5, 100, -1.0f, 1.0f},
    };
    PointerAxis* horizontal = m_mouse->GetPointerAxis(MouseDevice::kHorizontalAxis);
    PointerAxis* vertical = m_mouse->GetPointerAxis(MouseDevice::kVerticalAxis);
    for (const Case& c : cases)
    {
        const float previousX = horizontal->Value();
        Motion(c.x, c.y);
        Frame();
        EXPECT_FLOAT_EQ(horizontal->Value(), c.expectedX) << c.x;
        EXPECT_FLOAT_EQ(vertical->Value(), c.expectedY) << c.y;
        // The delta is the change from the previous frame's normalised value.
        EXPECT_FLOAT_EQ(horizontal->Delta(), c.expectedX - previousX) << c.x;
    }
}

TEST_F(KeyboardMouseTest, RelativeModeReportsOffsetsFromTheCentre)
{
    m_mouse->EnableRelativeMode();
    const Platform::Point centre = MouseDevice::GetScreenCentre(m_window);
    EXPECT_EQ(MouseDevice::GetClientCentre(m_window).x, 100);
    // Moves the cursor 10 pixels right of the window centre on screen.
    Platform::SetCursorPos(centre.x + 10, centre.y);
    Frame();
    PointerAxis* horizontal = m_mouse->GetPointerAxis(MouseDevice::kHorizontalAxis);
    // The offset is divided by half the client width: 10 / 100 = 0.1. The value stays 0 and the
    // cursor is put back at the centre.
    EXPECT_NEAR(horizontal->Delta(), 0.1f, 1e-6f);
    EXPECT_EQ(horizontal->Value(), 0.0f);
    EXPECT_EQ(Platform::GetCursorPos().x, centre.x);
    EXPECT_EQ(Platform::GetCursorPos().y, centre.y);
    m_mouse->DisableRelativeMode();
}

} // namespace
