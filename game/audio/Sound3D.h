#pragma once

#include "game/audio/Sound3DRecord.h"
#include "game/audio/SoundObject.h"

// Sound3D: a positional sound of a "sound_3d" record, from the 3D wave bank,
// under the GameWorld group. Without a record it is silent.
class Sound3D : public SoundObject
{
public:
    explicit Sound3D(const Sound3DRecord* record);

    const Sound3DRecord* GetRecord() const { return m_record; }

    // Moves a play in flight; a play the object does not hold is ignored.
    void SetPosition(uint32_t playId, const Vector3& position);
    // New roll-off for the object and its sounding plays.
    void SetRangeAndThreshold(float range, float threshold);

private:
    const Sound3DRecord* m_record;
};
