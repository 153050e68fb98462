/*
 * Keeps an action's state in step with its chords: a chord's tracker joins the state when an
 * attached device makes the chord complete, and leaves before the chord stops being complete or is
 * destroyed. Devices are recorded so that chords added later can be bound to them at once.
 */
#include "Input/ActionBinding.h"

ActionBinding::~ActionBinding()
{
    for (ChordBinding* chord : m_chords)
    {
        // The chord owns its tracker, so the tracker must leave the state before the chord is
        // deleted.
        m_state.RemoveTracker(chord->GetTracker());
        delete chord;
    }
    m_chords.Clear();
}

void ActionBinding::AddChord(ChordBinding* chord)
{
    for (InputDevice* device : m_devices)
    {
        if (chord->Accepts(device))
            chord->AttachDevice(device);
    }
    // Devices are attached first, so a chord that the recorded devices complete is tracked from
    // the moment it is added.
    if (chord->IsComplete())
        m_state.AddTracker(chord->GetTracker());
    m_chords.PushBack(chord);
}

bool ActionBinding::RemoveChord(const InputChord& chord)
{
    for (size_t i = 0; i < m_chords.Size(); ++i)
    {
        ChordBinding* binding = m_chords[i];
        if (binding->GetChord().Equals(chord))
        {
            m_state.RemoveTracker(binding->GetTracker());
            // The chord is erased and deleted before returning, so the index loop never runs on
            // after the vector has changed; only the first equal chord goes.
            m_chords.EraseAt(i);
            delete binding;
            return true;
        }
    }
    return false;
}

bool ActionBinding::HasChord(const InputChord& chord) const
{
    for (const ChordBinding* binding : m_chords)
    {
        if (binding->GetChord().Equals(chord))
            return true;
    }
    return false;
}

void ActionBinding::AttachDevice(InputDevice* device)
{
    for (ChordBinding* chord : m_chords)
    {
        if (!chord->Accepts(device))
            continue;
        chord->AttachDevice(device);
        // This also holds for chords that were already complete, but AddTracker lists a tracker
        // only once, so nothing is doubled.
        if (chord->IsComplete())
            m_state.AddTracker(chord->GetTracker());
    }
    m_devices.PushBack(device);
}

void ActionBinding::DetachDevice(InputDevice* device)
{
    // Only the first record of the device is removed.
    InputDevice** recorded = FindPointer(m_devices.Begin(), m_devices.End(), device);
    if (recorded != m_devices.End())
        m_devices.Erase(recorded);
    for (ChordBinding* chord : m_chords)
    {
        if (!chord->UsesDevice(device))
            continue;
        // This is checked before the chord lets go of the device, because the chord stops being
        // complete once a part is unbound and its tracker would then stay in the state.
        if (chord->IsComplete())
            m_state.RemoveTracker(chord->GetTracker());
        chord->DetachDevice(device);
    }
}

bool ActionBinding::AcceptsDevice(const InputDevice* device) const
{
    for (const ChordBinding* chord : m_chords)
    {
        if (chord->Accepts(device))
            return true;
    }
    return false;
}

bool ActionBinding::AnyChordComplete() const
{
    for (const ChordBinding* chord : m_chords)
    {
        if (chord->IsComplete())
            return true;
    }
    return false;
}

// True when there are no chords.
bool ActionBinding::AllChordsComplete() const
{
    for (const ChordBinding* chord : m_chords)
    {
        if (!chord->IsComplete())
            return false;
    }
    return true;
}

bool ActionBinding::HasDevice(const InputDevice* device) const
{
    return FindPointer(m_devices.Begin(), m_devices.End(), device) != m_devices.End();
}

bool ActionBinding::HasDeviceOfKind(DeviceKind kind) const
{
    for (const InputDevice* recorded : m_devices)
    {
        if (recorded->Kind() == kind)
            return true;
    }
    return false;
}
