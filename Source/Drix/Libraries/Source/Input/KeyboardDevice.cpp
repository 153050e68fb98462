#include "Input/KeyboardDevice.h"

#include "Core/Vector.h"
#include "Window/AppWindow.h"
#include "Window/WindowListener.h"
#include "platform/window/InputState.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowMessages.h"

namespace
{

struct KeyMessage
{
    uint32_t wParam;
    uint32_t lParam;
};

// One keyboard in the process, so one pair of queues.
Vector<KeyMessage>& KeyQueue()
{
    static Vector<KeyMessage> queue;
    return queue;
}

Vector<uint16_t>& CharacterQueue()
{
    static Vector<uint16_t> queue;
    return queue;
}

void FilterMessage(WindowMessage& message)
{
    if (message.IsHandled())
        return;
    switch (message.GetMessage())
    {
    case Platform::kMsgKeyDown:
    case Platform::kMsgKeyUp:
        KeyQueue().PushBack({message.GetWParam(), message.GetLParam()});
        message.SetHandled();
        break;
    case Platform::kMsgChar:
        CharacterQueue().PushBack(static_cast<uint16_t>(message.GetWParam() & 0xFFFFu));
        message.SetHandled();
        break;
    default:
        break;
    }
}

// Key ids in runs of consecutive virtual keys.
struct KeyRun
{
    uint32_t firstId;
    uint32_t count;
    int firstKey;
};

constexpr KeyRun kRuns[] = {
    {0, 1, 8},     // Backspace
    {1, 1, 9},     // Tab
    {2, 1, 13},    // Enter
    {3, 1, 19},    // Pause
    {4, 1, 20},    // Caps Lock
    {5, 1, 27},    // Escape
    {6, 1, 32},    // Space
    {7, 8, 33},    // Page Up, Page Down, End, Home, Left, Up, Right, Down
    {15, 3, 44},   // Print Screen, Insert, Delete
    {18, 10, 48},  // digits 0 to 9
    {28, 26, 65},  // letters A to Z
    {54, 3, 91},   // left and right system keys, menu key
    {57, 10, 96},  // keypad 0 to 9
    {67, 6, 106},  // keypad Multiply, Add, Separator, Subtract, Decimal, Divide
    {73, 12, 112}, // F1 to F12
    {85, 2, 144},  // Num Lock, Scroll Lock
    {87, 6, 160},  // left and right Shift, Control, Alt
    {93, 1, 186},  // ;:
    {94, 2, 191},  // /? and `~
    {96, 5, 219},  // [{ \| ]} '" and the eighth extra key
    {101, 4, 187}, // =+ ,< -_ .>
};

} // namespace

int KeyboardDevice::VirtualKeyOf(uint32_t id)
{
    for (const KeyRun& run : kRuns)
    {
        if (id >= run.firstId && id < run.firstId + run.count)
            return run.firstKey + static_cast<int>(id - run.firstId);
    }
    return -1;
}

KeyboardDevice::KeyboardDevice(AppWindow* window)
    : m_window(window), m_listener(FunctionWindowListener::Make(&FilterMessage))
{
    if (m_window != nullptr)
        m_window->AddListener(m_listener);
    for (uint32_t id = 0; id < kKeyCount; ++id)
        AddButton(id, new InputButton());
}

KeyboardDevice::~KeyboardDevice()
{
    if (m_window != nullptr)
        m_window->RemoveListener(m_listener);
    m_listener.Release();
    // The queues outlive the device: a later keyboard must not see this one's input.
    DiscardMessages();
}

void KeyboardDevice::PollKey(uint32_t id)
{
    const int virtualKey = VirtualKeyOf(id);
    InputButton* button = GetButton(id);
    if (virtualKey < 0 || button == nullptr)
        return;
    // A tap that went down and up since the last poll shows as down for this
    // frame, so it is pressed now and released in the next.
    const bool held = (Platform::AsyncKeyState(virtualKey) & 0x8000u) != 0;
    const bool tapped = Platform::TakeKeyPress(virtualKey);
    button->SetUp(!held && !tapped);
}

void KeyboardDevice::Poll()
{
    for (uint32_t id = 0; id < kKeyCount; ++id)
    {
        if (id != kEnterKey && id != kPadEnterKey)
            PollKey(id);
    }

    // The Enter keys follow their messages. A second change of the same key
    // waits for the next poll with everything after it, so a press and its
    // release that arrive together show as two frames.
    Vector<KeyMessage>& keys = KeyQueue();
    bool changed[2] = {false, false};
    size_t taken = 0;
    for (; taken < keys.Size(); ++taken)
    {
        const KeyMessage& key = keys[taken];
        if (key.wParam != static_cast<uint32_t>(Platform::kKeyEnter))
            continue;
        const bool pad = (key.lParam & Platform::kKeyExtendedBit) != 0;
        const bool up = (key.lParam & Platform::kKeyTransitionBit) != 0;
        InputButton* button = GetButton(pad ? kPadEnterKey : kEnterKey);
        if (changed[pad] && button->IsUp() != up)
            break;
        changed[pad] = changed[pad] || button->IsUp() != up;
        button->SetUp(up);
    }
    for (; taken > 0; --taken)
        keys.EraseAt(0);

    // Taken out of the queue first: a listener may cause more typing to be queued.
    Vector<uint16_t> characters;
    characters.Swap(CharacterQueue());
    for (uint16_t code : characters)
        m_characters.Emit(&CharacterListener::OnCharacter, code);
}

void KeyboardDevice::DiscardMessages()
{
    KeyQueue().Clear();
    CharacterQueue().Clear();
}
