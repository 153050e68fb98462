#pragma once

#include "game/audio/Sound1DRecord.h"
#include "game/audio/SoundObject.h"

// Sound1D: a 2D sound of a "sound_1d" record, from the 2D wave bank. Its group
// hangs under the given group index when `explicitGroup` is set, else by the
// record's kind: Interface, Menu or GameWorld. Without a record it is silent.
class Sound1D : public SoundObject
{
public:
    Sound1D(const Sound1DRecord* record, bool explicitGroup, int32_t groupIndex);

    const Sound1DRecord* GetRecord() const { return m_record; }

private:
    const Sound1DRecord* m_record;
};
