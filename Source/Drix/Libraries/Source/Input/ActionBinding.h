#pragma once

#include "Core/Vector.h"
#include "Input/ActionState.h"
#include "Input/ChordBinding.h"

// One digital action: its chords in binding order, the devices recorded for
// it, and its state over the trackers of its complete chords. A chord's
// tracker is in the state exactly while the chord is complete.
class ActionBinding
{
public:
    ActionBinding() = default;
    ~ActionBinding();

    ActionBinding(const ActionBinding&) = delete;
    ActionBinding& operator=(const ActionBinding&) = delete;

    // Attaches the recorded devices the chord accepts, then adds the chord (the action owns it).
    void AddChord(ChordBinding* chord);
    // Destroys the first chord made from a chord equal to `chord`; false when there is none.
    bool RemoveChord(const InputChord& chord);
    bool HasChord(const InputChord& chord) const;
    bool HasChords() const { return !m_chords.IsEmpty(); }

    // Binds the device to every chord that accepts it, then records it.
    void AttachDevice(InputDevice* device);
    // Forgets the device and unbinds it from every chord that uses it.
    void DetachDevice(InputDevice* device);

    bool AcceptsDevice(const InputDevice* device) const;
    bool AnyChordComplete() const;
    bool AllChordsComplete() const;
    bool HasDevice(const InputDevice* device) const;
    bool HasDeviceOfKind(DeviceKind kind) const;

    ActionState* GetState() { return &m_state; }

private:
    Vector<ChordBinding*> m_chords;
    Vector<InputDevice*> m_devices;
    ActionState m_state;
};
