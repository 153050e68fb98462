/*
 * Maps action ids to bindings over the held devices: digital actions built from chords, and one
 * axis or pointer binding per action. Adding a device offers it to every binding, and removing a
 * device detaches it everywhere. The listener connected in Create sends removal signals to
 * OnDeviceRemoved. The maps own their bindings, which are deleted on unbind, on rebind or when the
 * mapping is destroyed.
 */
#include "Input/DeviceMapping.h"

#include "Input/ActionBinding.h"
#include "Input/DeviceSignals.h"

namespace
{

class RemovalListener final : public InputDeviceListener
{
public:
    explicit RemovalListener(DeviceMapping* mapping) : m_mapping(mapping) {}
    // The mapping pointer is raw; the destructor disconnects this listener before the mapping
    // goes.
    void OnDevice(InputDevice* device) override { m_mapping->OnDeviceRemoved(device); }

private:
    DeviceMapping* m_mapping;
};

template <class Value> Value* Lookup(HashMap<uint32_t, Value*>& map, uint32_t key)
{
    Value** found = map.Find(key);
    return found != nullptr ? *found : nullptr;
}

template <class Value> void DeleteAll(HashMap<uint32_t, Value*>& map)
{
    for (auto entry : map)
        delete entry.value;
    map.Destroy();
}

// Stores a new analog binding under the action, replacing any binding there,
// and attaches the first held device it accepts.
template <class Binding>
void Rebind(HashMap<uint32_t, Binding*>& map, uint32_t action, Binding* binding,
            const Vector<InputDevice*>& devices)
{
    // Deleting null does nothing, so an action's first binding needs no check; the old binding is
    // deleted before its entry is replaced.
    delete Lookup(map, action);
    map.Insert(action, binding);
    for (InputDevice* device : devices)
    {
        // Only the first held device that the binding accepts is attached.
        if (binding->Accepts(device))
        {
            binding->Attach(device);
            return;
        }
    }
}

RepeatOptions NoRepeat()
{
    return RepeatOptions();
}

} // namespace

SharedPtr<DeviceMapping> DeviceMapping::Create()
{
    SharedPtr<DeviceMapping> mapping(new DeviceMapping());
    // The listener needs the mapping's address, so it is made once the mapping exists and is
    // connected before Create returns.
    mapping->m_listener = SharedPtr<InputDeviceListener>(new RemovalListener(mapping.Get()));
    ConnectDeviceRemoved(mapping->m_listener);
    return mapping;
}

DeviceMapping::~DeviceMapping()
{
    while (!m_devices.IsEmpty())
    {
        InputDevice* device = m_devices[0];
        // The device leaves the list before it is detached, so the loop ends once the list is
        // empty.
        m_devices.EraseAt(0);
        DetachEverywhere(device);
    }
    // By now nothing is attached to any device; deleting an ActionBinding also deletes its chords.
    DeleteAll(m_actions);
    DeleteAll(m_pointers);
    DeleteAll(m_axes);
    DisconnectDeviceRemoved(m_listener);
    m_listener.Release();
}

void DeviceMapping::AddDevice(InputDevice* device)
{
    if (device == nullptr)
        return;
    // The device is recorded first, so it is held even when no binding accepts it, and later Bind
    // calls can attach it.
    m_devices.PushBack(device);
    for (auto entry : m_actions)
    {
        // An action none of whose chords wants the device does not record it.
        if (entry.value->AcceptsDevice(device))
            entry.value->AttachDevice(device);
    }
    for (auto entry : m_axes)
    {
        if (entry.value->Accepts(device))
            entry.value->Attach(device);
    }
    for (auto entry : m_pointers)
    {
        if (entry.value->Accepts(device))
            entry.value->Attach(device);
    }
}

void DeviceMapping::RemoveDevice(InputDevice* device)
{
    if (FindPointer(m_devices.Begin(), m_devices.End(), device) == m_devices.End())
        return;
    DetachEverywhere(device);
    m_devices.Erase(FindPointer(m_devices.Begin(), m_devices.End(), device));
}

void DeviceMapping::DetachEverywhere(InputDevice* device)
{
    for (auto entry : m_actions)
    {
        // Only actions that recorded the device are asked, matching AddDevice, which records a
        // device only where some chord accepts it.
        if (entry.value->HasDevice(device))
            entry.value->DetachDevice(device);
    }
    for (auto entry : m_axes)
    {
        if (entry.value->GetDevice() == device)
            entry.value->Detach();
    }
    for (auto entry : m_pointers)
    {
        if (entry.value->GetDevice() == device)
            entry.value->Detach();
    }
}

InputDevice* DeviceMapping::FindDevice(DeviceKind kind) const
{
    // Returns the first recorded device of that kind, in the order added, or null when there is
    // none.
    for (InputDevice* device : m_devices)
    {
        if (device->Kind() == kind)
            return device;
    }
    return nullptr;
}

void DeviceMapping::BindChord(uint32_t action, const InputChord& chord, const RepeatOptions& options)
{
    ActionBinding* binding = Lookup(m_actions, action);
    if (binding == nullptr)
    {
        binding = new ActionBinding();
        m_actions.Insert(action, binding);
        // A new action has no chords yet, so it records every held device without filtering; the
        // AddChord below then binds the chord to the devices it accepts.
        for (InputDevice* device : m_devices)
            binding->AttachDevice(device);
    }
    binding->AddChord(new ChordBinding(chord, options));
}

void DeviceMapping::BindChord(uint32_t action, const InputChord& chord)
{
    BindChord(action, chord, NoRepeat());
}

void DeviceMapping::BindControl(uint32_t action, DeviceKind kind, uint32_t id)
{
    BindControl(action, kind, id, NoRepeat());
}

void DeviceMapping::BindControl(uint32_t action, DeviceKind kind, uint32_t id, const RepeatOptions& options)
{
    InputChord chord;
    chord.AddControl(kind, id);
    BindChord(action, chord, options);
}

void DeviceMapping::BindThreshold(uint32_t action, DeviceKind kind, uint32_t axisId, float threshold)
{
    BindThreshold(action, kind, axisId, threshold, NoRepeat());
}

void DeviceMapping::BindThreshold(uint32_t action, DeviceKind kind, uint32_t axisId, float threshold,
                                  const RepeatOptions& options)
{
    InputChord chord;
    chord.AddThreshold(kind, axisId, threshold);
    BindChord(action, chord, options);
}

void DeviceMapping::BindAxis(uint32_t action, DeviceKind kind, uint32_t axisId, bool invert)
{
    Rebind(m_axes, action, new AxisBinding(kind, axisId, invert), m_devices);
}

void DeviceMapping::BindPointerAxis(uint32_t action, DeviceKind kind, uint32_t id, bool invert)
{
    Rebind(m_pointers, action, new PointerBinding(kind, id, invert), m_devices);
}

void DeviceMapping::UnbindAction(uint32_t action)
{
    ActionBinding* binding = Lookup(m_actions, action);
    if (binding == nullptr)
        return;
    // The action's ActionState lives inside the binding, so pointers from GetActionState for this
    // action stop being valid here.
    m_actions.Remove(action);
    delete binding;
}

void DeviceMapping::UnbindChord(uint32_t action, const InputChord& chord)
{
    ActionBinding* binding = Lookup(m_actions, action);
    if (binding == nullptr || !binding->RemoveChord(chord))
        return;
    // Removing the last chord removes the whole action, so GetActionState then returns null.
    if (!binding->HasChords())
        UnbindAction(action);
}

bool DeviceMapping::HasAction(uint32_t action) const
{
    const ActionBinding* binding = Lookup(m_actions, action);
    // An action that has chords but none complete counts as absent.
    return binding != nullptr && binding->AnyChordComplete();
}

ActionState* DeviceMapping::GetActionState(uint32_t action) const
{
    ActionBinding* binding = Lookup(m_actions, action);
    return binding != nullptr ? binding->GetState() : nullptr;
}

bool DeviceMapping::HasChord(uint32_t action, const InputChord& chord) const
{
    const ActionBinding* binding = Lookup(m_actions, action);
    return binding != nullptr && binding->HasChord(chord);
}

bool DeviceMapping::HasAxisAction(uint32_t action) const
{
    const AxisBinding* binding = Lookup(m_axes, action);
    return binding != nullptr && binding->IsBound();
}

AxisReader* DeviceMapping::GetAxisReader(uint32_t action) const
{
    const AxisBinding* binding = Lookup(m_axes, action);
    // Null both when there is no binding and while the binding is unattached.
    return binding != nullptr ? binding->GetReader() : nullptr;
}

bool DeviceMapping::HasPointerAction(uint32_t action) const
{
    // True for any pointer binding, attached or not, unlike HasAxisAction.
    return Lookup(m_pointers, action) != nullptr;
}

PointerReader* DeviceMapping::GetPointerReader(uint32_t action) const
{
    const PointerBinding* binding = Lookup(m_pointers, action);
    return binding != nullptr ? binding->GetReader() : nullptr;
}
