#pragma once

#include "Core/SharedPtr.h"
#include "Core/Signal.h"
#include "Input/CharacterListener.h"
#include "Input/InputDevice.h"

class AppWindow;
class WindowListener;

// The keyboard: 106 buttons (key ids 0 to 105, see VirtualKeyOf), sampled
// from the asynchronous key state at each poll, except the two Enter keys
// (ids 2 and 105), which follow the window's key messages so that the main
// and the keypad Enter can be told apart. Typed characters are queued from
// the window's messages and handed to the character listeners at each poll.
class KeyboardDevice final : public InputDevice
{
public:
    static constexpr uint32_t kKeyCount = 106;
    static constexpr uint32_t kEnterKey = 2;
    static constexpr uint32_t kPadEnterKey = 105;

    explicit KeyboardDevice(AppWindow* window);
    ~KeyboardDevice() override;

    DeviceKind Kind() const override { return DeviceKind::Keyboard; }
    uint32_t Id() const override { return 0; }
    void Poll() override;

    // Samples one key as Poll does.
    void PollKey(uint32_t id);
    // Forgets queued key messages and characters (while input is disabled).
    void DiscardMessages();

    void ConnectCharacters(const SharedPtr<CharacterListener>& listener) { m_characters.Connect(listener); }
    void DisconnectCharacters(const SharedPtr<CharacterListener>& listener)
    {
        m_characters.Disconnect(listener);
    }

    // The virtual key of a key id: ids 0 to 104; -1 for every other id.
    static int VirtualKeyOf(uint32_t id);

private:
    AppWindow* m_window;
    SharedPtr<WindowListener> m_listener;
    Signal<CharacterListener> m_characters;
};
