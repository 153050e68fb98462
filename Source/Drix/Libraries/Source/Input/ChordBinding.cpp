/*
 * Builds a chord's parts from its entries and gives its state the parts' inputs only while every
 * part is bound; the repeat tracker reads that state.
 */
#include "Input/ChordBinding.h"

#include "Input/ButtonBinding.h"
#include "Input/ThresholdBinding.h"

ChordBinding::ChordBinding(const InputChord& chord, const RepeatOptions& options)
    : m_options(options), m_chord(chord)
{
    for (const InputChord::ThresholdEntry& entry : chord.Thresholds())
        m_parts.PushBack(new ThresholdBinding(entry.kind, entry.axisId, entry.threshold));
    for (const InputChord::ControlEntry& entry : chord.Controls())
        m_parts.PushBack(new ButtonBinding(entry.kind, entry.id));
    m_tracker.Reset(new RepeatTracker(&m_state, m_options));
}

ChordBinding::~ChordBinding()
{
    // The tracker reads m_state, so it is destroyed first; the state's inputs are cleared before
    // the parts that supplied them are deleted.
    m_tracker.Reset();
    m_state.ClearInputs();
    for (ControlBinding* part : m_parts)
        delete part;
    m_parts.Clear();
}

bool ChordBinding::IsComplete() const
{
    // A chord with no entries is never complete.
    if (m_parts.IsEmpty())
        return false;
    for (const ControlBinding* part : m_parts)
    {
        if (!part->IsBound())
            return false;
    }
    return true;
}

bool ChordBinding::Accepts(const InputDevice* device) const
{
    for (const ControlBinding* part : m_parts)
    {
        if (part->Accepts(device))
            return true;
    }
    return false;
}

bool ChordBinding::UsesDevice(const InputDevice* device) const
{
    for (const ControlBinding* part : m_parts)
    {
        if (part->IsBound() && part->GetDevice() == device)
            return true;
    }
    return false;
}

void ChordBinding::AttachDevice(InputDevice* device)
{
    const bool wasComplete = IsComplete();
    for (ControlBinding* part : m_parts)
    {
        if (part->Accepts(device))
            part->Attach(device);
    }
    // Inputs are added only when the chord changes to complete, so a chord that was already
    // complete never lists them twice. A null input reads as not down in ChordState.
    if (!wasComplete && IsComplete())
    {
        for (ControlBinding* part : m_parts)
            m_state.AddInput(part->GetInput());
    }
}

void ChordBinding::DetachDevice(InputDevice* device)
{
    const bool wasComplete = IsComplete();
    for (ControlBinding* part : m_parts)
    {
        // Every part's input is dropped, not only those on this device, because the chord stops
        // being complete. Each input is fetched before Detach because an unbound part returns
        // null.
        if (wasComplete)
            m_state.RemoveInput(part->GetInput());
        if (part->IsBound() && part->GetDevice() == device)
            part->Detach();
    }
}
