#pragma once

#include "Core/Vector.h"
#include "Input/InputDevice.h"

#include <cstdint>

// One combination of controls that counts as pressed while all of them are
// held: buttons of devices of given kinds, and axes of devices of given kinds
// counted as held while beyond a threshold.
class InputChord
{
public:
    struct ControlEntry
    {
        DeviceKind kind;
        uint32_t id;
    };
    struct ThresholdEntry
    {
        DeviceKind kind;
        uint32_t axisId;
        float threshold;
    };

    void AddControl(DeviceKind kind, uint32_t id) { m_controls.PushBack({kind, id}); }
    void AddThreshold(DeviceKind kind, uint32_t axisId, float threshold)
    {
        m_thresholds.PushBack({kind, axisId, threshold});
    }

    bool IsEmpty() const { return m_controls.IsEmpty() && m_thresholds.IsEmpty(); }
    // The same number of entries in each list, and every entry of this chord
    // found in the other's list (thresholds compared exactly).
    bool Equals(const InputChord& other) const;

    const Vector<ControlEntry>& Controls() const { return m_controls; }
    const Vector<ThresholdEntry>& Thresholds() const { return m_thresholds; }

private:
    Vector<ControlEntry> m_controls;
    Vector<ThresholdEntry> m_thresholds;
};
