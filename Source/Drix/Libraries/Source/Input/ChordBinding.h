#pragma once

#include "Core/OwnerPtr.h"
#include "Core/Vector.h"
#include "Input/ChordState.h"
#include "Input/ControlBinding.h"
#include "Input/InputChord.h"
#include "Input/RepeatOptions.h"
#include "Input/RepeatTracker.h"

// One chord of one action: a part per threshold entry, then per control
// entry, in the chord's order. Complete while it has parts and all are bound.
class ChordBinding
{
public:
    ChordBinding(const InputChord& chord, const RepeatOptions& options);
    ~ChordBinding();

    ChordBinding(const ChordBinding&) = delete;
    ChordBinding& operator=(const ChordBinding&) = delete;

    bool IsComplete() const;
    // Any part accepts the device.
    bool Accepts(const InputDevice* device) const;
    // Any bound part is bound to the device.
    bool UsesDevice(const InputDevice* device) const;
    // Binds every part that accepts the device; a chord that becomes complete
    // takes its parts' inputs.
    void AttachDevice(InputDevice* device);
    // Unbinds the parts bound to the device; a chord that was complete gives
    // up its parts' inputs.
    void DetachDevice(InputDevice* device);

    RepeatTracker* GetTracker() const { return m_tracker.Get(); }
    const InputChord& GetChord() const { return m_chord; }

private:
    Vector<ControlBinding*> m_parts;
    RepeatOptions m_options;
    ChordState m_state;
    OwnerPtr<RepeatTracker> m_tracker;
    InputChord m_chord;
};
