/*
 * Tracks input actions per mouse and keyboard. Each device the input manager announces gets its
 * own mapping from CreateBindingTable, and action queries OR the answers of all those mappings.
 * The two listeners forward the manager's add and remove signals to OnDeviceAdded and
 * OnDeviceRemoved. Update ticks the manager, which is when devices are announced and states
 * change, and then hands off to OnUpdate.
 */
#include "game/ui/input/InputController.h"

#include "Input/ActionState.h"
#include "Input/DeviceMapping.h"
#include "Input/DeviceSignals.h"
#include "Input/InputDeviceListener.h"
#include "Input/InputManager.h"

namespace
{

// Forwards a device signal to one member function of the controller. It holds the controller by
// reference, so the controller disconnects it before the controller is destroyed.
class ControllerDeviceListener final : public InputDeviceListener
{
public:
    using Handler = void (InputController::*)(InputDevice*);

    ControllerDeviceListener(InputController& controller, Handler handler)
        : m_controller(controller), m_handler(handler)
    {
    }
    void OnDevice(InputDevice* device) override { (m_controller.*m_handler)(device); }

private:
    InputController& m_controller;
    Handler m_handler;
};

bool IsAttachedKind(DeviceKind kind)
{
    // Pads and any other kind are ignored by both device handlers.
    return kind == DeviceKind::Mouse || kind == DeviceKind::Keyboard;
}

// True at the first device whose mapping has a state for the action that satisfies ask. A mapping
// without the action is skipped, and an empty device list gives false.
template <class Ask>
bool AnyDevice(const Vector<InputController::DeviceBinding>& devices, uint32_t action, Ask ask)
{
    for (const InputController::DeviceBinding& entry : devices)
    {
        const ActionState* state = entry.mapping->GetActionState(action);
        if (state != nullptr && ask(*state))
            return true;
    }
    return false;
}

} // namespace

InputController::InputController()
{
    // Each listener is kept in a member so the destructor can disconnect the same object that was
    // connected.
    m_addedListener =
        SharedPtr<InputDeviceListener>(new ControllerDeviceListener(*this, &InputController::OnDeviceAdded));
    ConnectDeviceAdded(m_addedListener);
    m_removedListener = SharedPtr<InputDeviceListener>(
        new ControllerDeviceListener(*this, &InputController::OnDeviceRemoved));
    ConnectDeviceRemoved(m_removedListener);
}

InputController::~InputController()
{
    // The device mappings are dropped first, and then each listener is disconnected before its
    // pointer is released.
    m_devices.Clear();
    DisconnectDeviceAdded(m_addedListener);
    m_addedListener.Release();
    DisconnectDeviceRemoved(m_removedListener);
    m_removedListener.Release();
}

void InputController::Update(float dt)
{
    // The manager ticks before OnUpdate, so derived classes see this frame's device states.
    InputManager::Tick();
    OnUpdate(dt);
}

void InputController::OnUpdate(float) {}

bool InputController::PressedOnAnyDevice(uint32_t action) const
{
    return AnyDevice(m_devices, action, [](const ActionState& state) { return state.JustPressed(); });
}

bool InputController::ReleasedOnAnyDevice(uint32_t action) const
{
    return AnyDevice(m_devices, action, [](const ActionState& state) { return state.JustReleased(); });
}

bool InputController::HeldOnAnyDevice(uint32_t action) const
{
    return AnyDevice(m_devices, action, [](const ActionState& state) { return state.IsDown(); });
}

void InputController::OnDeviceAdded(InputDevice* device)
{
    // Only mice and keyboards get a mapping.
    if (device == nullptr || !IsAttachedKind(device->Kind()))
        return;
    // When no mapping can be made, the device stays unattached and its actions are never reported.
    SharedPtr<DeviceMapping> mapping = CreateBindingTable();
    if (!mapping)
        return;
    mapping->AddDevice(device);
    m_devices.PushBack(DeviceBinding{mapping, device->Kind()});
}

void InputController::OnDeviceRemoved(InputDevice* device)
{
    if (device == nullptr || !IsAttachedKind(device->Kind()))
        return;
    // A binding matches when its mapping holds a device of the same kind with the same id. Only
    // the first match is erased, and the loop stops there, so the erase does not disturb the
    // iteration.
    for (size_t i = 0; i < m_devices.Size(); ++i)
    {
        const InputDevice* held = m_devices[i].mapping->FindDevice(device->Kind());
        if (held != nullptr && held->Id() == device->Id())
        {
            m_devices.EraseAt(i);
            return;
        }
    }
}
