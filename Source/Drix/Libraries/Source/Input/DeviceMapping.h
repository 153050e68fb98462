#pragma once

#include "Core/HashMap.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "Input/AnalogBinding.h"
#include "Input/InputChord.h"
#include "Input/InputDevice.h"
#include "Input/RepeatOptions.h"

#include <cstdint>

class ActionBinding;
class ActionState;
class InputDeviceListener;

// Binds numbered game actions to device controls by device kind and control
// id, and keeps the bindings attached to the devices it is given. A digital
// action is bound to chords; an analog action to one axis or pointer axis.
// A mapping leaves a device as soon as the input manager announces its
// removal, so no binding outlives its device.
class DeviceMapping
{
public:
    // Makes an empty mapping listening for device removals. Needs the input
    // manager (every chord's repeat tracker registers with it) and must be
    // dropped before the manager is destroyed.
    static SharedPtr<DeviceMapping> Create();
    ~DeviceMapping();

    DeviceMapping(const DeviceMapping&) = delete;
    DeviceMapping& operator=(const DeviceMapping&) = delete;

    void AddDevice(InputDevice* device);
    // A device the mapping does not hold is left alone.
    void RemoveDevice(InputDevice* device);
    void OnDeviceRemoved(InputDevice* device) { RemoveDevice(device); }

    InputDevice* FindDevice(DeviceKind kind) const;
    bool HasDevice(DeviceKind kind) const { return FindDevice(kind) != nullptr; }

    void BindChord(uint32_t action, const InputChord& chord, const RepeatOptions& options);
    void BindChord(uint32_t action, const InputChord& chord);
    void BindControl(uint32_t action, DeviceKind kind, uint32_t id);
    void BindControl(uint32_t action, DeviceKind kind, uint32_t id, const RepeatOptions& options);
    void BindThreshold(uint32_t action, DeviceKind kind, uint32_t axisId, float threshold);
    void BindThreshold(uint32_t action, DeviceKind kind, uint32_t axisId, float threshold,
                       const RepeatOptions& options);
    // Replaces any axis binding of the action and attaches the first held device it accepts.
    void BindAxis(uint32_t action, DeviceKind kind, uint32_t axisId, bool invert = false);
    void BindPointerAxis(uint32_t action, DeviceKind kind, uint32_t id, bool invert = false);

    void UnbindAction(uint32_t action);
    // Destroys the action's first chord equal to `chord`; an action left
    // without chords is unbound.
    void UnbindChord(uint32_t action, const InputChord& chord);

    // The action has at least one complete chord.
    bool HasAction(uint32_t action) const;
    // The action's state; null for an action without a binding.
    ActionState* GetActionState(uint32_t action) const;
    bool HasChord(uint32_t action, const InputChord& chord) const;
    bool HasAxisAction(uint32_t action) const;
    AxisReader* GetAxisReader(uint32_t action) const;
    // The action has a pointer binding, bound or not; its reader is null while unbound.
    bool HasPointerAction(uint32_t action) const;
    PointerReader* GetPointerReader(uint32_t action) const;

private:
    DeviceMapping() = default;

    void DetachEverywhere(InputDevice* device);

    Vector<InputDevice*> m_devices;
    mutable HashMap<uint32_t, ActionBinding*> m_actions;
    mutable HashMap<uint32_t, AxisBinding*> m_axes;
    mutable HashMap<uint32_t, PointerBinding*> m_pointers;
    SharedPtr<InputDeviceListener> m_listener;
};
