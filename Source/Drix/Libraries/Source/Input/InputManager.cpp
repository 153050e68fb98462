/*
 * Runs the input manager singleton: creating and tearing down the one instance, the per-frame
 * tick, the window activation handler that enables and disables input, and the bookkeeping for the
 * mouse, the keyboard and up to four pads. Every device is made and dropped here through the base
 * class's AddDevice and RemoveDevice, so each change is announced to device listeners, and
 * teardown removes devices while the manager still exists.
 */
#include "Input/InputManager.h"

#include "Input/GamepadDevice.h"
#include "Input/KeyboardDevice.h"
#include "Input/MouseDevice.h"
#include "Window/AppWindow.h"
#include "Window/WindowListener.h"
#include "platform/pads/PadSource.h"
#include "platform/window/WindowMessages.h"

#include <new>

namespace
{

InputManager* g_manager = nullptr;

// Follows the window's activation; works on the singleton.
void OnActivation(WindowMessage& message)
{
    if (message.IsHandled() || message.GetMessage() != Platform::kMsgActivate || g_manager == nullptr)
        return;
    // Only the low 16 bits of the parameter are compared with the activation codes; any other code
    // leaves the message unhandled.
    switch (message.GetWParam() & 0xFFFFu)
    {
    case Platform::kActivateActive:
    case Platform::kActivateClickActive:
        if (!g_manager->IsEnabled())
            g_manager->Enable();
        message.SetHandled();
        break;
    case Platform::kActivateInactive:
        if (g_manager->IsEnabled())
            g_manager->Disable();
        message.SetHandled();
        break;
    default:
        break;
    }
}

} // namespace

InputManager* InputManager::Create(AppWindow* window, Platform::PadSource* pads)
{
    // With nothrow new a failed allocation yields null, which is stored and returned.
    g_manager = new (std::nothrow) InputManager(window, pads != nullptr ? *pads : Platform::SystemPads());
    return g_manager;
}

void InputManager::Destroy()
{
    // Device mappings dropped while the devices go still reach the manager.
    delete g_manager;
    g_manager = nullptr;
}

InputManager* InputManager::Get()
{
    return g_manager;
}

void InputManager::Tick()
{
    if (g_manager != nullptr)
        g_manager->Update();
}

InputManager::InputManager(AppWindow* window, Platform::PadSource& padSource)
    : m_window(window), m_activationListener(FunctionWindowListener::Make(&OnActivation)),
      m_padSource(padSource)
{
    if (m_window != nullptr)
        m_window->AddListener(m_activationListener);
    EnablePads();
}

InputManager::~InputManager()
{
    // The window listener goes first so no activation message reaches the manager during teardown.
    if (m_window != nullptr)
        m_window->RemoveListener(m_activationListener);
    for (GamepadDevice*& pad : m_pads)
    {
        if (pad != nullptr)
        {
            // Pads go through RemoveDevice so listeners hear of each removal while the device is
            // still alive.
            RemoveDevice(pad);
            pad = nullptr;
        }
    }
    DisablePads();
    RemoveKeyboard();
    RemoveMouse();
    m_activationListener.Release();
}

void InputManager::EnablePads()
{
    m_padSource.Enable(true);
}

void InputManager::DisablePads()
{
    m_padSource.Enable(false);
}

void InputManager::RemoveMouse()
{
    if (m_mouse == nullptr)
        return;
    RemoveDevice(m_mouse);
    m_mouse = nullptr;
}

void InputManager::RemoveKeyboard()
{
    if (m_keyboard == nullptr)
        return;
    RemoveDevice(m_keyboard);
    m_keyboard = nullptr;
}

void InputManager::UpdateDeviceSet()
{
    if (m_createPending)
    {
        // Made at the end of the first Update, after that update's device loop, so the mouse and
        // keyboard are first polled on the next one.
        m_mouse = new MouseDevice(m_window);
        AddDevice(m_mouse);
        m_keyboard = new KeyboardDevice(m_window);
        AddDevice(m_keyboard);
        m_createPending = false;
    }
    if (IsEnabled())
    {
        ProbePads();
        return;
    }
    // Nothing typed or clicked while the application is inactive is seen later.
    if (m_mouse != nullptr)
        m_mouse->DiscardMessages();
    if (m_keyboard != nullptr)
        m_keyboard->DiscardMessages();
}

void InputManager::ProbePads()
{
    for (uint32_t index = 0; index < kPadSlots; ++index)
    {
        Platform::PadState state;
        // This read only tests the connection; a new pad reads its own state in its constructor.
        const bool connected = m_padSource.GetState(index, state) == Platform::kPadSuccess;
        if (!connected && m_pads[index] != nullptr)
        {
            RemoveDevice(m_pads[index]);
            m_pads[index] = nullptr;
        }
        else if (connected && m_pads[index] == nullptr)
        {
            m_pads[index] = new GamepadDevice(index, m_padSource);
            AddDevice(m_pads[index]);
        }
    }
}
