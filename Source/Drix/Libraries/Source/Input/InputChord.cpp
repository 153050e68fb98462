/*
 * Compares two chords as unordered lists of control entries and threshold entries.
 */
#include "Input/InputChord.h"

bool InputChord::Equals(const InputChord& other) const
{
    // Unequal list sizes settle the answer before any search.
    if (m_controls.Size() != other.m_controls.Size() || m_thresholds.Size() != other.m_thresholds.Size())
        return false;
    for (const ControlEntry& entry : m_controls)
    {
        bool found = false;
        // Each entry is looked for anywhere in the other list, so two chords with the same entries
        // in a different order are equal.
        for (const ControlEntry& candidate : other.m_controls)
            found = found || (candidate.kind == entry.kind && candidate.id == entry.id);
        if (!found)
            return false;
    }
    for (const ThresholdEntry& entry : m_thresholds)
    {
        bool found = false;
        for (const ThresholdEntry& candidate : other.m_thresholds)
        {
            found = found || (candidate.kind == entry.kind && candidate.axisId == entry.axisId &&
                              candidate.threshold == entry.threshold);
        }
        if (!found)
            return false;
    }
    return true;
}
