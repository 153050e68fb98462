#pragma once

#include "Core/SharedPtr.h"
#include "Input/InputSystem.h"

#include <cstdint>

class AppWindow;
class GamepadDevice;
class KeyboardDevice;
class MouseDevice;
class WindowListener;

namespace Platform
{
class PadSource;
}

// The process's one owner of input devices. It makes the mouse and the
// keyboard on its first update, adds and removes pads as they are plugged in
// and pulled out, and follows the window's activation: while the window is
// inactive nothing is polled and queued mouse and keyboard input is dropped.
class InputManager final : public InputSystem
{
public:
    static constexpr uint32_t kPadSlots = 4;

    // Makes the singleton for the window. Pads come from `pads`, or from the
    // machine's controllers when it is null.
    static InputManager* Create(AppWindow* window, Platform::PadSource* pads = nullptr);
    static void Destroy();
    static InputManager* Get();
    // Update on the singleton, once per frame.
    static void Tick();

    ~InputManager() override;

    void UpdateDeviceSet() override;
    void EnablePads();
    void DisablePads();

    bool HasMouse() const { return m_mouse != nullptr; }
    MouseDevice* GetMouse() const { return m_mouse; }
    bool HasKeyboard() const { return m_keyboard != nullptr; }
    KeyboardDevice* GetKeyboard() const { return m_keyboard; }
    bool HasPad(uint32_t index) const { return GetPad(index) != nullptr; }
    GamepadDevice* GetPad(uint32_t index) const { return index < kPadSlots ? m_pads[index] : nullptr; }

    void RemoveMouse();
    void RemoveKeyboard();

private:
    InputManager(AppWindow* window, Platform::PadSource& padSource);

    void ProbePads();

    bool m_createPending = true;
    AppWindow* m_window;
    SharedPtr<WindowListener> m_activationListener;
    MouseDevice* m_mouse = nullptr;
    KeyboardDevice* m_keyboard = nullptr;
    GamepadDevice* m_pads[kPadSlots] = {};
    Platform::PadSource& m_padSource;
};
